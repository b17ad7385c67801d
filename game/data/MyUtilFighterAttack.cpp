/*
 * Answers per-fighter lookups from two JSON tables that are read on first use and kept in static
 * maps. The attack table loads on its own; the level table is split over four maps filled in one
 * pass. A lookup makes sure its table is loaded before it searches, so there is no set-up order to
 * keep. A file that cannot be read leaves empty maps, not null ones, so it is not read again while
 * they stand.
 */
#include "game/data/MyUtilFighterAttack.h"

#include <string>

#include "game/data/CacheReset.h"
#include "game/data/CellList.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

std::map<int, std::vector<int>>* MyUtilFighterAttack::addtionList = nullptr;
std::map<int, int>* MyUtilFighterAttack::lvUpList = nullptr;
std::map<int, int>* MyUtilFighterAttack::chanceList = nullptr;
std::map<int, int>* MyUtilFighterAttack::hpbList = nullptr;
std::map<int, std::vector<int>>* MyUtilFighterAttack::opAddtionList = nullptr;

namespace {

constexpr int kFirstStar = 1;
constexpr int kLastStar = 4;

int valueOrZero(const std::map<int, int>& table, int fid) {
    const auto found = table.find(fid);
    return found == table.end() ? 0 : found->second;
}

}  // namespace

std::vector<int>* MyUtilFighterAttack::getAddtionById(int fid) {
    if (addtionList == nullptr) {
        addtionList = new std::map<int, std::vector<int>>();
        CacheReset::freeOnReset(addtionList);
        rapidjson::Document document;
        MyUtil::readJsonTable("dic_atk_up.json", document);
        if (document.IsArray()) {
            for (const rapidjson::Value& row : document.GetArray()) {
                (*addtionList)[MyUtil::getJsonInt(row, "fid")] =
                    CellList(MyUtil::getJsonString(row, "atk_up"), ';').ints();
            }
        }
    }
    // The result points into the cached map, so a change made through it is seen by later callers.
    const auto found = addtionList->find(fid);
    return found == addtionList->end() ? nullptr : &found->second;
}

int MyUtilFighterAttack::getLvUpById(int fid) {
    loadLevelTable();
    return valueOrZero(*lvUpList, fid);
}

int MyUtilFighterAttack::getChanceById(int fid) {
    loadLevelTable();
    return valueOrZero(*chanceList, fid);
}

int MyUtilFighterAttack::getHpbById(int fid) {
    loadLevelTable();
    return valueOrZero(*hpbList, fid);
}

int MyUtilFighterAttack::getOpAddtionById(int fid, int star) {
    loadLevelTable();
    const auto found = opAddtionList->find(fid);
    // The range check comes before the subtraction below: star 0 would otherwise become a huge
    // unsigned index.
    if (found == opAddtionList->end() || star < kFirstStar || star > kLastStar) {
        return 0;
    }
    const std::vector<int>& additions = found->second;
    const size_t index = static_cast<size_t>(star - kFirstStar);
    // With a list of three values, star 3 reads position 2, while star 4 gives index 3, which is
    // past the end, and so 0.
    return index < additions.size() ? additions[index] : 0;
}

void MyUtilFighterAttack::loadLevelTable() {
    // One pointer speaks for all four maps, so they must be created together.
    if (lvUpList != nullptr) {
        return;
    }
    lvUpList = new std::map<int, int>();
    chanceList = new std::map<int, int>();
    hpbList = new std::map<int, int>();
    opAddtionList = new std::map<int, std::vector<int>>();
    CacheReset::freeOnReset(lvUpList);
    CacheReset::freeOnReset(chanceList);
    CacheReset::freeOnReset(hpbList);
    CacheReset::freeOnReset(opAddtionList);
    rapidjson::Document document;
    MyUtil::readJsonTable("dic_lv_up.json", document);
    if (!document.IsArray()) {
        return;
    }
    for (const rapidjson::Value& row : document.GetArray()) {
        // A repeated fighter id overwrites the earlier row in all four maps, so their values stay
        // from the same row.
        const int fid = MyUtil::getJsonInt(row, "fid");
        (*lvUpList)[fid] = MyUtil::getJsonInt(row, "lv_up");
        (*chanceList)[fid] = MyUtil::getJsonInt(row, "chance");
        (*hpbList)[fid] = MyUtil::getJsonInt(row, "hpb");
        (*opAddtionList)[fid] = CellList(MyUtil::getJsonString(row, "sx_up"), ';').ints();
    }
}
