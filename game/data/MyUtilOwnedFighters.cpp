#include "game/data/MyUtilOwnedFighters.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/data/CacheReset.h"
#include "game/data/ClampedInt.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

std::map<int, OwnedFighter*>* MyUtilOwnedFighters::EquipmentsList = nullptr;

namespace {

const char kSaveName[] = "tb_fighter0.json";

// Fid 500, the eruption-time part, is kind 5.
constexpr int kEruptionPart = 500;
// Per fighter variant 0 to 3 the kinds 1 to 4, then the eruption-time part.
constexpr int kDefaultFids[] = {100, 200, 300, 400, 101, 201, 301, 401,          102,
                                202, 302, 402, 103, 203, 303, 403, kEruptionPart};
// Skills up to this id can be earned by owning two parts of one variant.
constexpr int kLastEarnedSkill = 200;
constexpr int kEquipKinds = 4;
// A new part's level and star rank.
constexpr int kFirstLevel = 1;
constexpr int kFirstStar = 1;

int kindOf(int fid) {
    return fid / 100;
}

OwnedFighter defaultRow(int fid) {
    OwnedFighter row;
    row.fid = fid;
    row.star = kFirstStar;
    row.curLv = kFirstLevel;
    row.ptype = kindOf(fid);
    if (const FighterModel* fighter = MyUtil::getWPById(fid)) {
        row.ftime = fighter->ftime;
        row.chance = fighter->chance;
        row.hpb = fighter->hpb;
    }
    return row;
}

std::string rowText(const OwnedFighter& row) {
    return "{\"fid\":" + std::to_string(row.fid) + ",\"star\":" + std::to_string(row.star) +
           ",\"isEquip\":" + std::to_string(row.isEquip) +
           ",\"ptype\":" + std::to_string(row.ptype) + ",\"curLv\":" + std::to_string(row.curLv) +
           ",\"ftime\":" + std::to_string(row.ftime) + ",\"chance\":" + std::to_string(row.chance) +
           ",\"hpb\":" + std::to_string(row.hpb) + "}";
}

void store(std::map<int, OwnedFighter*>& list, const OwnedFighter& row) {
    OwnedFighter*& slot = list[row.fid];
    delete slot;
    slot = new OwnedFighter(row);
}

// The row as saved. A level or a star rank that is missing or not a number would refuse every
// upgrade and evolution: it reads as a new part's 1, and `damaged` is set.
OwnedFighter readRow(const rapidjson::Value& element, bool& damaged) {
    OwnedFighter row;
    row.fid = MyUtil::getJsonInt(element, "fid");
    row.isEquip = MyUtil::getJsonInt(element, "isEquip");
    row.ptype = MyUtil::getJsonInt(element, "ptype");
    row.ftime = MyUtil::getJsonInt(element, "ftime");
    row.chance = MyUtil::getJsonInt(element, "chance");
    row.hpb = MyUtil::getJsonInt(element, "hpb");
    row.curLv = kFirstLevel;
    row.star = kFirstStar;
    const bool hasLevel = MyUtil::findJsonInt(element, "curLv", row.curLv);
    const bool hasStar = MyUtil::findJsonInt(element, "star", row.star);
    damaged = damaged || !hasLevel || !hasStar;
    return row;
}

// Fills the list from the save file. A file that cannot be read or parsed would otherwise give
// an empty list, and the next save would write it over every fighter; the default rows stand in
// instead, and a damaged file has been kept as ".bad" by the parser. A file with a damaged value
// is kept aside the same way.
void loadList(std::map<int, OwnedFighter*>& list) {
    if (!MyUtil::isSaveFileExist(kSaveName)) {
        MyUtil::writeDefaultFighterFile();
    }
    const std::string text = MyUtil::readSaveFile(kSaveName);
    rapidjson::Document document;
    if (!MyUtil::parseSaveText(kSaveName, text, MyUtil::SaveRoot::Array, document)) {
        for (int fid : kDefaultFids) {
            store(list, defaultRow(fid));
        }
        return;
    }
    bool damaged = false;
    for (const rapidjson::Value& element : document.GetArray()) {
        store(list, readRow(element, damaged));
    }
    if (damaged) {
        MyUtil::keepDamagedSaveFile(kSaveName);
    }
}

// Owning two parts of a variant earns the skill of that variant (stype = variant + 1).
void switchOnEarnedSkills(const std::array<int, 5>& partsPerVariant) {
    std::vector<SkillModel> skills = MyUtil::getUserSkillModel();
    for (SkillModel& skill : skills) {
        if (skill.sid > kLastEarnedSkill || skill.state != 0) {
            continue;
        }
        if (skill.stype >= 1 && skill.stype <= 5 && partsPerVariant[skill.stype - 1] >= 2) {
            skill.state = 1;
        }
    }
    MyUtil::saveUserSkillData(skills);
}

}  // namespace

std::map<int, OwnedFighter*>* MyUtilOwnedFighters::getEquipmentsList(bool) {
    if (EquipmentsList == nullptr) {
        EquipmentsList = new std::map<int, OwnedFighter*>();
        CacheReset::freeOnReset(EquipmentsList);
        loadList(*EquipmentsList);
    }
    return EquipmentsList;
}

void MyUtilOwnedFighters::writeDefaultFighterFile() {
    std::string text = "[";
    for (int fid : kDefaultFids) {
        if (text.size() > 1) {
            text += ",";
        }
        text += rowText(defaultRow(fid));
    }
    text += "]";
    MyUtil::writeStringToFile(kSaveName, text);
}

OwnedFighter* MyUtilOwnedFighters::getEquipmentById(int fid) {
    std::map<int, OwnedFighter*>* list = getEquipmentsList(false);
    const auto found = list->find(fid);
    return found == list->end() ? nullptr : found->second;
}

bool MyUtilOwnedFighters::isExitFighterById(int fid) {
    return getEquipmentsList(false)->count(fid) != 0;
}

bool MyUtilOwnedFighters::isExitFighterByElementId(int element) {
    for (const auto& owned : *getEquipmentsList(false)) {
        const FighterModel* fighter = MyUtil::getWPById(owned.first);
        if (fighter != nullptr && fighter->element == element) {
            return true;
        }
    }
    return false;
}

std::vector<int> MyUtilOwnedFighters::getFighterVectorByElementId(int element) {
    std::vector<int> missing;
    for (const auto& entry : *MyUtil::getWeapons()) {
        if (entry.second->element == element && !isExitFighterById(entry.first)) {
            missing.push_back(entry.first);
        }
    }
    return missing;
}

void MyUtilOwnedFighters::saveEqById(int fid) {
    if (isExitFighterById(fid)) {
        return;
    }
    const FighterModel* fighter = MyUtil::getWPById(fid);
    if (fighter == nullptr) {
        return;
    }
    OwnedFighter row;
    row.fid = fid;
    row.curLv = kFirstLevel;
    row.ptype = fighter->ptype;
    row.star = fighter->star;
    row.ftime = fighter->ftime;
    row.chance = fighter->chance;
    row.hpb = fighter->hpb;
    store(*EquipmentsList, row);
    saveEqList();
}

bool MyUtilOwnedFighters::canSaveEqList() {
    return MyUtil::canWriteSave(kSaveName);
}

bool MyUtilOwnedFighters::saveEqList() {
    std::map<int, OwnedFighter*>& list = *getEquipmentsList(false);
    std::map<int, int> bestLevel;
    for (const auto& owned : list) {
        int& best = bestLevel[kindOf(owned.first)];
        best = std::max(best, owned.second->curLv);
    }
    std::string text = "[";
    std::array<int, 5> partsPerVariant{};
    for (const auto& owned : list) {
        OwnedFighter& row = *owned.second;
        row.curLv = bestLevel[kindOf(owned.first)];
        if (text.size() > 1) {
            text += ",";
        }
        text += rowText(row);
        const int variant = owned.first % 10;
        if (variant >= 0 && variant < static_cast<int>(partsPerVariant.size())) {
            ++partsPerVariant[variant];
        }
    }
    // Fid 500 ends in 0 but belongs to no fighter.
    --partsPerVariant[0];
    text += "]";
    if (!MyUtil::tryWriteStringToFile(kSaveName, text)) {
        return false;
    }
    switchOnEarnedSkills(partsPerVariant);
    return true;
}

void MyUtilOwnedFighters::updateUpLevelToTopByFid(int fid) {
    OwnedFighter* owned = getEquipmentById(fid);
    const FighterModel* fighter = MyUtil::getWPById(fid);
    if (owned == nullptr || fighter == nullptr) {
        return;
    }
    owned->curLv = MyUtil::getOpLevelByStar(4);
    owned->chance = ClampedInt::stepped(fighter->chance, owned->star, MyUtil::getChanceById(fid));
    owned->hpb = ClampedInt::stepped(fighter->hpb, owned->star, MyUtil::getHpbById(fid));
    saveEqList();
}

std::vector<int> MyUtilOwnedFighters::getMyPlaneInfo() {
    std::vector<int> slots(kEquipKinds, -1);
    for (const auto& owned : *getEquipmentsList(false)) {
        const OwnedFighter& row = *owned.second;
        if (row.isEquip == 1 && row.ptype >= 1 && row.ptype <= kEquipKinds) {
            slots[row.ptype - 1] = row.fid;
        }
    }
    return slots;
}
