/*
 * Serves texts from two keyed tables and a list of tips, each loaded from its own JSON file on
 * first request and then kept behind a static pointer. A null pointer means not loaded yet, while
 * an empty container means loaded without content. Lookups and tip picks answer an empty container
 * with an empty string.
 */
#include "game/data/MyUtilTexts.h"

#include "game/data/CacheReset.h"
#include "game/data/MyUtil.h"
#include "game/data/RandomPick.h"
#include "rapidjson/document.h"

std::map<std::string, std::string>* MyUtilTexts::mapChinese = nullptr;
std::map<std::string, std::string>* MyUtilTexts::mapChinese2 = nullptr;
std::vector<std::string>* MyUtilTexts::tipsVector = nullptr;

namespace {

// The cache is created before the file is read, so a missing table is tried only once.
void loadTextTable(std::map<std::string, std::string>*& table, const char* name) {
    if (table != nullptr) {
        return;
    }
    table = new std::map<std::string, std::string>();
    CacheReset::freeOnReset(table);
    rapidjson::Document document;
    if (!MyUtil::readJsonTable(name, document) || !document.IsObject()) {
        return;
    }
    for (const auto& member : document.GetObject()) {
        // A repeated key keeps its last value. A value that is not a string is stored as empty
        // text, which callers cannot tell from a missing key.
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        (*table)[key] = member.value.IsString()
                            ? std::string(member.value.GetString(), member.value.GetStringLength())
                            : std::string();
    }
}

std::string lookUp(const std::map<std::string, std::string>& table, const std::string& key) {
    const auto found = table.find(key);
    return found == table.end() ? std::string() : found->second;
}

}  // namespace

void MyUtilTexts::getChineseInfo() {
    loadTextTable(mapChinese, "dic_my.json");
}

std::string MyUtilTexts::getChineseByKey(std::string key) {
    getChineseInfo();
    // The dereference relies on the call above, which leaves a table in place even when the file
    // could not be read.
    return lookUp(*mapChinese, key);
}

std::string MyUtilTexts::getChineseByKey2(std::string key) {
    loadTextTable(mapChinese2, "dic_my2.json");
    return lookUp(*mapChinese2, key);
}

std::string MyUtilTexts::getRandomTip() {
    if (tipsVector == nullptr) {
        tipsVector = new std::vector<std::string>();
        CacheReset::freeOnReset(tipsVector);
        rapidjson::Document document;
        if (MyUtil::readJsonTable("dic_tips.json", document) && document.IsArray()) {
            for (const auto& row : document.GetArray()) {
                tipsVector->push_back(MyUtil::getJsonString(row, "txt"));
            }
        }
    }
    // RandomPick::pick must not be given 0, since its fallback of count - 1 would wrap to a huge
    // index.
    if (tipsVector->empty()) {
        return std::string();
    }
    return (*tipsVector)[RandomPick::pick(tipsVector->size())];
}
