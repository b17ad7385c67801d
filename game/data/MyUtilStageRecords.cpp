/*
 * Reads and writes the player's stage records as one JSON array per mode. A save replaces the
 * whole file with the list it is given, so a caller changing one record must read the list, edit
 * it and pass all of it back.
 */
#include "game/data/MyUtilStageRecords.h"

#include <string>
#include <utility>

#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

namespace {

const char* fileForMode(int mode) {
    return mode == 1 ? "tb_gk_hard.json" : "tb_gk_user.json";
}

}  // namespace

std::vector<UserPassInfo> MyUtilStageRecords::getUserPassInfoByType(int mode) {
    std::vector<UserPassInfo> records;
    const std::string name = fileForMode(mode);
    if (!MyUtil::isSaveFileExist(name)) {
        return records;
    }
    const std::string text = MyUtil::readSaveFile(name);
    rapidjson::Document document;
    // A missing file, an empty array and text that fails to parse all give an empty list, so the
    // caller can't tell them apart.
    if (text == "[]" || !MyUtil::parseSaveText(name, text, MyUtil::SaveRoot::Array, document)) {
        return records;
    }
    for (const auto& row : document.GetArray()) {
        UserPassInfo record;
        record.gkid = MyUtil::getJsonInt(row, "gkid");
        record.gkstar = MyUtil::getJsonInt(row, "gkstar");
        record.maxScore = MyUtil::getJsonInt(row, "maxScore");
        record.gl = MyUtil::getJsonInt(row, "gl");
        records.push_back(record);
    }
    return records;
}

bool MyUtilStageRecords::saveUserPassDataByType(std::vector<UserPassInfo> list, int mode) {
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        const UserPassInfo& record = list[i];
        if (i > 0) {
            text += ',';
        }
        // These keys must match the ones read above. The values are plain numbers and need no
        // escaping.
        text += "{\"gkid\":" + std::to_string(record.gkid) +
                ",\"gkstar\":" + std::to_string(record.gkstar) +
                ",\"maxScore\":" + std::to_string(record.maxScore) +
                ",\"gl\":" + std::to_string(record.gl) + "}";
    }
    text += "]";
    return MyUtil::tryWriteStringToFile(fileForMode(mode), std::move(text));
}
