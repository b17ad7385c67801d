/*
 * Builds the pack catalogue once from a JSON table and returns the same map on later calls. Each
 * object row becomes a heap-allocated ChargeModel owned by the map under its id, and the reward
 * cell of the row is split into Items added to that pack. A table that cannot be read leaves an
 * empty map, which is kept and not tried again.
 */
#include "game/data/MyUtilPacks.h"

#include <memory>
#include <string>
#include <vector>

#include "game/data/CacheReset.h"
#include "game/data/CellNumber.h"
#include "game/data/ClampedInt.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

std::map<int, ChargeModel*>* MyUtilPacks::charingMap = nullptr;

namespace {

// Entries separated by ';', each "type,reward id,count,highlight". Pieces under two characters (an
// empty cell, the piece after a trailing ';') are skipped; values missing from an entry read as 0.
void readContents(const std::string& cell, ChargeModel& pack) {
    const std::unique_ptr<std::vector<std::string>> entries(MyUtil::splitString(cell, ';'));
    for (const std::string& entry : *entries) {
        if (entry.size() < 2) {
            continue;
        }
        const std::unique_ptr<std::vector<std::string>> values(MyUtil::splitString(entry, ','));
        // Pads a short entry with empty strings and drops surplus values, so the four indexes
        // below always exist. The entry "2,15,3" gives type 2, pid 15, a count taken from 3, and
        // no highlight.
        values->resize(4);
        Items* item = Items::create();
        item->type = CellNumber::toInt((*values)[0]);
        item->pid = CellNumber::toInt((*values)[1]);
        item->num = ClampedInt::rewardCount(CellNumber::toInt((*values)[2]));
        item->highlight = CellNumber::toInt((*values)[3]) != 0;
        pack.gpsid.pushBack(item);
    }
}

// The caller takes ownership of the returned pack.
ChargeModel* readPack(const rapidjson::Value& row) {
    auto* pack = new ChargeModel();
    pack->id = MyUtil::getJsonInt(row, "id");
    pack->gold = MyUtil::getJsonInt(row, "gold");
    pack->num = MyUtil::getJsonInt(row, "num");
    pack->col = MyUtil::getJsonInt(row, "col");
    pack->amount = MyUtil::getJsonDouble(row, "amount");
    pack->name = MyUtil::getJsonString(row, "name");
    pack->info1 = MyUtil::getJsonString(row, "info1");
    pack->info2 = MyUtil::getJsonString(row, "info2");
    pack->info3 = MyUtil::getJsonString(row, "info3");
    pack->title = MyUtil::getJsonString(row, "title");
    readContents(MyUtil::getJsonString(row, "gpsid"), *pack);
    return pack;
}

}  // namespace

std::map<int, ChargeModel*>* MyUtilPacks::getChargeMap() {
    if (charingMap != nullptr) {
        return charingMap;
    }
    charingMap = new std::map<int, ChargeModel*>();
    CacheReset::freeOnReset(charingMap);
    rapidjson::Document document;
    if (!MyUtil::readJsonTable("dic_buy.json", document) || !document.IsArray()) {
        return charingMap;
    }
    for (const rapidjson::Value& row : document.GetArray()) {
        if (!row.IsObject()) {
            continue;
        }
        ChargeModel* pack = readPack(row);
        // A new id gets a null slot, for which the delete does nothing. When an id repeats, the
        // earlier pack is freed and the later row wins.
        ChargeModel*& slot = (*charingMap)[pack->id];
        delete slot;
        slot = pack;
    }
    return charingMap;
}
