/*
 * Serves the fighter dictionary and the tables for upgrade gold, level bonuses, star ranks and
 * part growth, each parsed from JSON when first asked for and then kept in a static map. The
 * lookups run a loader first and then search without inserting, so no set-up call is needed. A map
 * is created before its file is read: if the file is missing or broken, the map stays empty,
 * lookups answer 0 or null, and the file is not read again while the map stands. The star file
 * feeds two maps that load independently.
 */
#include "game/data/MyUtilFighters.h"

#include <string>

#include "game/data/CacheReset.h"
#include "game/data/CellList.h"
#include "game/data/ClampedInt.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

std::map<int, FighterModel*>* MyUtilFighters::weaponP = nullptr;
std::map<int, int>* MyUtilFighters::lvUpGold = nullptr;
std::map<int, std::vector<PlaneUpData>>* MyUtilFighters::planeUpData = nullptr;
std::map<int, int>* MyUtilFighters::lvMax = nullptr;
std::map<int, int>* MyUtilFighters::lvUpMax = nullptr;
std::map<int, std::vector<int>>* MyUtilFighters::planeGrowUp = nullptr;

namespace {

// The rows of a table whose root is an array; no rows otherwise.
bool readRows(const char* name, rapidjson::Document& document) {
    // The array check is needed because the callers go on to GetArray, which requires an array
    // root.
    return MyUtil::readJsonTable(name, document) && document.IsArray();
}

// Allocates the record with new; getWPListInfo takes ownership by storing it in weaponP.
FighterModel* readFighter(const rapidjson::Value& row) {
    auto* fighter = new FighterModel();
    fighter->fid = MyUtil::getJsonInt(row, "fid");
    fighter->name = MyUtil::getJsonString(row, "name");
    fighter->img = MyUtil::getJsonInt(row, "img");
    fighter->anin = MyUtil::getJsonString(row, "anin");
    fighter->ptype = MyUtil::getJsonInt(row, "ptype");
    fighter->element = MyUtil::getJsonInt(row, "element");
    fighter->star = MyUtil::getJsonInt(row, "star");
    fighter->atk = MyUtil::getJsonInt(row, "atk");
    fighter->hp = MyUtil::getJsonInt(row, "hp");
    // A single value is no barrage list.
    const std::vector<int> barrages = CellList(MyUtil::getJsonString(row, "bLv"), ';').ints();
    // With fewer than two values, bLv keeps what the FighterModel constructor gave it.
    if (barrages.size() >= 2) {
        fighter->bLv = barrages;
    }
    fighter->ftime = MyUtil::getJsonInt(row, "ftime");
    fighter->chance = MyUtil::getJsonInt(row, "chance");
    fighter->hpb = MyUtil::getJsonInt(row, "hpb");
    fighter->feature = MyUtil::getJsonString(row, "feature");
    fighter->explain = MyUtil::getJsonString(row, "explain");
    const std::vector<int> offset = CellList(MyUtil::getJsonString(row, "lgxy"), ';').ints();
    fighter->lgx = offset[0];
    // A cell with one number sets only lgx, and lgy is 0.
    fighter->lgy = offset.size() >= 2 ? offset[1] : 0;
    return fighter;
}

// Looks up without adding a row for the key.
int valueOrZero(const std::map<int, int>& table, int key) {
    const auto found = table.find(key);
    return found == table.end() ? 0 : found->second;
}

// Loads a key -> value table once; the later row of a repeated key wins.
std::map<int, int>* loadPairs(std::map<int, int>*& table, const char* name, const char* key,
                              const char* value) {
    if (table != nullptr) {
        return table;
    }
    // The pointer is passed by reference, so this fills the caller's static member; with a plain
    // copy the member would stay null and each lookup would load the file again.
    table = new std::map<int, int>();
    CacheReset::freeOnReset(table);
    rapidjson::Document document;
    if (readRows(name, document)) {
        for (const rapidjson::Value& row : document.GetArray()) {
            (*table)[MyUtil::getJsonInt(row, key)] = MyUtil::getJsonInt(row, value);
        }
    }
    return table;
}

// The star souls that each rank asks. A row whose "starVal" is missing, not a number or below 0
// is damaged and reads as no row: only a row that asks 0 makes a rise free.
std::map<int, int>* loadStarValues() {
    std::map<int, int>*& table = MyUtil::lvUpMax;
    if (table != nullptr) {
        return table;
    }
    table = new std::map<int, int>();
    rapidjson::Document document;
    if (readRows("dic_star_up.json", document)) {
        for (const rapidjson::Value& row : document.GetArray()) {
            const int star = MyUtil::getJsonInt(row, "starLv");
            int souls = 0;
            // findJsonInt tells a damaged value from a real 0, where getJsonInt would read both as
            // 0 and make the rise free.
            if (MyUtil::findJsonInt(row, "starVal", souls) && souls >= 0) {
                (*table)[star] = souls;
            } else {
                // The last row of a rank decides, even when it is damaged. If rank 3 first asks 20
                // and a later row asks -1, the 20 is removed and hasStarRow(3) is false.
                table->erase(star);
            }
        }
    }
    return table;
}

void loadPlaneUpData() {
    if (MyUtil::planeUpData != nullptr) {
        return;
    }
    MyUtil::planeUpData = new std::map<int, std::vector<PlaneUpData>>();
    CacheReset::freeOnReset(MyUtil::planeUpData);
    rapidjson::Document document;
    if (!readRows("dic_plane_up.json", document)) {
        return;
    }
    for (const rapidjson::Value& row : document.GetArray()) {
        PlaneUpData data;
        // Rows are stored under the fid as written, while findUpgradeRow searches only multiples
        // of 10, so a row can be reached only when its fid is such a multiple.
        data.fid = MyUtil::getJsonInt(row, "fid");
        data.lv = MyUtil::getJsonInt(row, "lv");
        data.attack = MyUtil::getJsonInt(row, "attack");
        data.hp = MyUtil::getJsonInt(row, "hp");
        data.show_value = MyUtil::getJsonInt(row, "show_value");
        data.time = MyUtil::getJsonInt(row, "time");
        (*MyUtil::planeUpData)[data.fid].push_back(data);
    }
}

// The first row of fid's family at level lv; null when there is none.
const PlaneUpData* findUpgradeRow(int fid, int lv) {
    loadPlaneUpData();
    // Integer division drops the last digit: 127 / 10 * 10 is 120. Using find keeps a fid without
    // a family from adding an empty one.
    const auto family = MyUtil::planeUpData->find(fid / 10 * 10);
    if (family == MyUtil::planeUpData->end()) {
        return nullptr;
    }
    // When a level is repeated the earliest row wins, unlike in loadPairs. The returned pointer
    // aims into this vector, so it holds only while the table is left unchanged.
    for (const PlaneUpData& row : family->second) {
        if (row.lv == lv) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

void MyUtilFighters::getWPListInfo() {
    if (weaponP != nullptr) {
        return;
    }
    weaponP = new std::map<int, FighterModel*>();
    CacheReset::freeOnReset(weaponP);
    rapidjson::Document document;
    if (!readRows("dic_fighter.json", document)) {
        return;
    }
    for (const rapidjson::Value& row : document.GetArray()) {
        FighterModel* fighter = readFighter(row);
        // A reference to the map's own slot, which is null for a new fid, so the delete below then
        // does nothing. For a repeated fid it frees the earlier record, and the later row replaces
        // it without a leak.
        FighterModel*& slot = (*weaponP)[fighter->fid];
        delete slot;
        slot = fighter;
    }
}

// Hands out the shared map itself, not a copy; its records stay owned by the table and must not be
// deleted by the caller.
std::map<int, FighterModel*>* MyUtilFighters::getWeapons() {
    getWPListInfo();
    return weaponP;
}

FighterModel* MyUtilFighters::getWPById(int fid) {
    getWPListInfo();
    const auto found = weaponP->find(fid);
    return found == weaponP->end() ? nullptr : found->second;
}

int MyUtilFighters::getOpGoldlByLevel(int lv) {
    return valueOrZero(*loadPairs(lvUpGold, "dic_gold_up.json", "lv", "gold"), lv);
}

int MyUtilFighters::getPlaneUpDataByIdAndLevel(int fid, int lv) {
    const PlaneUpData* row = findUpgradeRow(fid, lv);
    // Widening the first term makes the whole sum long long. Three values of 1,000,000,000 add up
    // to 3,000,000,000, which would overflow int before toInt could bring it back into range.
    return row == nullptr
               ? 0
               : ClampedInt::toInt(static_cast<long long>(row->attack) + row->hp + row->time);
}

int MyUtilFighters::getPlaneUpShowDataByIdAndLevel(int fid, int lv) {
    const PlaneUpData* row = findUpgradeRow(fid, lv);
    return row == nullptr ? 0 : row->show_value;
}

int MyUtilFighters::getOpLevelByStar(int star) {
    // Reads the same file as loadStarValues but into its own map, so a row with a damaged
    // "starVal" still gives its level cap here.
    return valueOrZero(*loadPairs(lvMax, "dic_star_up.json", "starLv", "maxLv"), star);
}

int MyUtilFighters::getOpNumberByStar(int star) {
    // A 0 can mean a free rise or a rank without a row; hasStarRow tells the two apart.
    return valueOrZero(*loadStarValues(), star);
}

bool MyUtilFighters::hasStarRow(int star) {
    return loadStarValues()->count(star) != 0;
}

std::map<int, std::vector<int>>* MyUtilFighters::getPlaneGrowUp() {
    if (planeGrowUp != nullptr) {
        return planeGrowUp;
    }
    planeGrowUp = new std::map<int, std::vector<int>>();
    CacheReset::freeOnReset(planeGrowUp);
    rapidjson::Document document;
    if (readRows("dic_fighter_growup.json", document)) {
        for (const rapidjson::Value& row : document.GetArray()) {
            (*planeGrowUp)[MyUtil::getJsonInt(row, "pid")] =
                CellList(MyUtil::getJsonString(row, "star"), ';').ints();
        }
    }
    return planeGrowUp;
}
