/*
 * Loads two JSON tables into maps of heap records and hands out raw pointers to them. A lookup on
 * an empty map runs the matching loader, which reads the file, builds a record from each object
 * row and passes it to store. From then on the map owns the record, until a later row with the
 * same id replaces it or the table is destroyed. The pack loader keeps all pairs of a cell, the
 * gift loader just one.
 */
#include "game/data/DictionaryTable.h"

#include "rapidjson/document.h"

#include <string>
#include <utility>
#include <vector>

#include "game/data/CacheReset.h"
#include "game/data/CellNumber.h"
#include "game/data/ClampedInt.h"
#include "game/data/MyUtil.h"

namespace {

// Pairs of an id and its count separated by ',', id and count by ';'. A piece without a count is
// ignored.
std::vector<std::pair<int, int>> pairCell(const rapidjson::Value& row, const char* key) {
    std::vector<std::pair<int, int>> pairs;
    for (const std::string& piece : MyUtil::splitPieces(MyUtil::getJsonString(row, key), ',')) {
        const std::vector<std::string> parts = MyUtil::splitPieces(piece, ';');
        // A cell "3;2,7;-1" gives the pairs (3, 2) and (7, 0), the negative count being raised to
        // 0. Parts after the second are ignored.
        if (parts.size() >= 2) {
            pairs.emplace_back(CellNumber::toInt(parts[0]),
                               ClampedInt::rewardCount(CellNumber::toInt(parts[1])));
        }
    }
    return pairs;
}

// Every pair kept; a repeated key takes the later value.
void fillAll(std::map<int, int>& target, const std::vector<std::pair<int, int>>& pairs) {
    for (const auto& pair : pairs) {
        target[pair.first] = pair.second;
    }
}

// Each pair replaces the whole map, so only the cell's last pair stays.
void keepLast(std::map<int, int>& target, const std::vector<std::pair<int, int>>& pairs) {
    for (const auto& pair : pairs) {
        target = std::map<int, int>{pair};
    }
}

// True when the table holds at least one row: a missing file, another root or no rows load nothing.
bool readRows(const std::string& fileName, rapidjson::Document& document) {
    return MyUtil::readJsonTable(fileName, document) && document.IsArray() && !document.Empty();
}

// Takes ownership of the record. A new id starts with a null slot, where the delete does nothing;
// for a repeated id the earlier record is freed, so pointers to it must no longer be used.
template <typename Record>
void store(std::map<int, Record*>& table, int id, Record* record) {
    Record*& slot = table[id];
    delete slot;
    slot = record;
}

}  // namespace

DictionaryTable* DictionaryTable::getInstance() {
    static DictionaryTable* instance = nullptr;
    if (instance == nullptr) {
        instance = new DictionaryTable();
        CacheReset::freeOnReset(instance);
    }
    return instance;
}

// Entries may be null after failed lookups, which delete accepts.
DictionaryTable::~DictionaryTable() {
    for (auto& entry : buyModels) {
        delete entry.second;
    }
    for (auto& entry : rewardModels) {
        delete entry.second;
    }
}

// The result may be null and must be checked. The pointer remains the table's, so the caller must
// not delete it.
DicBuy* DictionaryTable::getDicBuyModelByID(int id) {
    if (buyModels.empty()) {
        loadDicBuyModels();
    }
    return buyModels[id];
}

DicReward* DictionaryTable::getDicRewardModelByID(int id) {
    if (rewardModels.empty()) {
        loadDicRewardModels();
    }
    return rewardModels[id];
}

// Also callable directly: running it again doesn't clear the map, but replaces and frees the
// records whose ids occur in the file, which invalidates pointers fetched earlier.
void DictionaryTable::loadDicBuyModels() {
    rapidjson::Document document;
    if (!readRows("json/dic_buy1.json", document)) {
        return;
    }
    for (const rapidjson::Value& row : document.GetArray()) {
        if (!row.IsObject()) {
            continue;
        }
        auto* record = new DicBuy();
        record->setID(MyUtil::getJsonInt(row, "id"));
        record->setGold(ClampedInt::rewardCount(MyUtil::getJsonInt(row, "gold")));
        record->setAmount(static_cast<float>(MyUtil::getJsonDouble(row, "amount")));
        record->setName(MyUtil::getJsonString(row, "name"));
        record->setInfo1(MyUtil::getJsonString(row, "info1"));
        record->setInfo2(MyUtil::getJsonString(row, "info2"));
        record->setInfo3(MyUtil::getJsonString(row, "info3"));
        fillAll(record->pnum, pairCell(row, "pnum"));
        fillAll(record->snum, pairCell(row, "snum"));
        // Stored only once filled, under the id the record itself carries.
        store(buyModels, record->getID(), record);
    }
}

void DictionaryTable::loadDicRewardModels() {
    rapidjson::Document document;
    if (!readRows("json/dic_reward.json", document)) {
        return;
    }
    for (const rapidjson::Value& row : document.GetArray()) {
        if (!row.IsObject()) {
            continue;
        }
        auto* record = new DicReward();
        record->setID(MyUtil::getJsonInt(row, "id"));
        record->setTime(MyUtil::getJsonInt(row, "time"));
        record->setGold(ClampedInt::rewardCount(MyUtil::getJsonInt(row, "gold")));
        // Unlike the packs, a gift carries at most one item and one skill, so keepLast is used
        // here to hold each map to a single pair.
        keepLast(record->pnum, pairCell(row, "pnum"));
        keepLast(record->snum, pairCell(row, "snum"));
        store(rewardModels, record->getID(), record);
    }
}
