#include "game/data/MyUtilBarrages.h"

#include "engine/resources/JsonText.h"
#include "game/data/BarrageInfo.h"
#include "game/data/CacheReset.h"
#include "game/data/KeyedTable.h"
#include "game/data/MyUtil.h"

std::map<int, BarrageInfo>* MyUtilBarrages::barrageList = nullptr;

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

void MyUtilBarrages::getBarrageListInfo() {
    if (barrageList != nullptr) {
        return;
    }
    barrageList = new std::map<int, BarrageInfo>();
    CacheReset::freeOnReset(barrageList);
    // Each file is parsed on its own, so one file's blemish (a line break after the bracket, a
    // byte-order mark, an empty array) cannot cost the other file's barrages. The second file's
    // rows come last, so an id in both files takes its record from "barrage_a.json".
    addBarrageFile("barrage.json");
    addBarrageFile("barrage_a.json");
}

BarrageInfo* MyUtilBarrages::getBarrageById(int barrageid) {
    getBarrageListInfo();
    return KeyedTable::find(*barrageList, barrageid);
}

void MyUtilBarrages::addBarrageFile(const std::string& name) {
    std::string text = MyUtil::getStringFromName(name);
    if (text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
        text.erase(0, kByteOrderMark.size());
    }
    rapidjson::Document document;
    if (!engine::parseJson(document, text)) {
        return;
    }
    KeyedTable::addRows(document, *barrageList, &BarrageInfo::barrageid);
}
