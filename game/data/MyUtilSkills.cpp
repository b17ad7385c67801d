#include "game/data/MyUtilSkills.h"

#include <algorithm>
#include <climits>
#include <string>

#include "game/data/CacheReset.h"
#include "game/data/CellList.h"
#include "game/data/CellNumber.h"
#include "game/data/ClampedInt.h"
#include "game/data/KeptSaveFiles.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

std::map<int, SkillModel*>* MyUtilSkills::skillDic = nullptr;

namespace {

const char* const kDefaultSkills =
    "[{\"sid\":100,\"lv\":1,\"state\":1,\"times\":1},{\"sid\":101,\"lv\":1,\"state\":1,\"times\":1}"
    ","
    "{\"sid\":102,\"lv\":1,\"state\":1,\"times\":1},{\"sid\":103,\"lv\":1,\"state\":1,\"times\":1},"
    "{\"sid\":104,\"lv\":1,\"state\":1,\"times\":1}]";
const char* const kDefaultSlots = "[0,0,0]";

// Entry k becomes the sum of entries 0 to k, for the first four entries.
template <typename Number>
void sumFirstFour(std::vector<Number>& list) {
    for (size_t k = 1; k < std::min<size_t>(4, list.size()); ++k) {
        if constexpr (std::is_integral_v<Number>) {
            list[k] = ClampedInt::sum(list[k], list[k - 1]);
        } else {
            list[k] += list[k - 1];
        }
    }
}

// The stored part of one of the player's skills.
struct SkillRow {
    int sid = 0;
    int lv = 1;
    int state = 0;
    int times = 0;
};

// What a fresh install's file holds for each of its skills, and so what a damaged value of a row
// reads as.
constexpr SkillRow kFreshRow{0, 1, 1, 1};

const std::string& skillFile() {
    static const std::string name(MyUtilSkills::kSkillFile);
    return name;
}

// Rewrites the skill save with the rows: a battle spends a use at every slot skill.
void writeSkillRows(const std::vector<SkillRow>& rows) {
    kept_save::writeRows(skillFile(), {"sid", "lv", "state", "times"}, rows,
                         [](const SkillRow& row) {
                             return kept_save::RowNumbers{row.sid, row.lv, row.state, row.times};
                         });
}

// The row of a skill the dictionary knows, its dictionary record taking its level, state and
// uses; false for another row. A value missing or not a number reads as a fresh install's, and
// sets `damaged`, as a row without a skill id does.
bool readSkillRow(const rapidjson::Value& entry, SkillRow& row, bool& damaged) {
    int sid = 0;
    if (!MyUtil::findJsonInt(entry, "sid", sid)) {
        damaged = true;
        return false;
    }
    SkillModel* record = MyUtil::getSkillModelById(sid);
    if (record == nullptr) {
        return false;
    }
    row = kFreshRow;
    row.sid = sid;
    const bool hasLevel = MyUtil::findJsonInt(entry, "lv", row.lv);
    const bool hasState = MyUtil::findJsonInt(entry, "state", row.state);
    const bool hasTimes = MyUtil::findJsonInt(entry, "times", row.times);
    damaged = damaged || !hasLevel || !hasState || !hasTimes;
    record->lv = row.lv;
    record->state = row.state;
    record->times = row.times;
    return true;
}

// The rows of the skill save whose skill the dictionary knows, in file order, written over
// `rows`. A file that does not parse reads as a fresh install's (the parser has kept it aside),
// and one with a damaged value is kept aside too. Kept buffers, as for the writing.
void readSkillRows(std::vector<SkillRow>& rows) {
    rows.clear();
    static std::string text;
    if (MyUtil::isSaveFileExist(skillFile())) {
        MyUtil::readSaveFileInto(skillFile(), text);
    } else {
        // The default skills are known without reading them back, even when the write fails.
        MyUtil::tryWriteStringToFile(MyUtilSkills::kSkillFile, kDefaultSkills);
        text.assign(kDefaultSkills);
    }
    if (text == "[]") {
        return;
    }
    KeptSaveParse parse;
    KeptDocument& document = parse.document();
    if (!MyUtil::parseSaveText(skillFile(), text, MyUtil::SaveRoot::Array, document)) {
        text.assign(kDefaultSkills);
        document.Parse(text.c_str());
    }
    bool damaged = false;
    SkillRow row;
    for (const auto& entry : document.GetArray()) {
        if (readSkillRow(entry, row, damaged)) {
            rows.push_back(row);
        }
    }
    if (damaged) {
        MyUtil::keepDamagedSaveFile(skillFile());
    }
}

}  // namespace

void MyUtilSkills::getSkillModelDicInfo() {
    if (skillDic != nullptr) {
        return;
    }
    skillDic = new std::map<int, SkillModel*>();
    CacheReset::freeOnReset(skillDic);
    rapidjson::Document document;
    if (!MyUtil::readJsonTable("dic_skill.json", document) || !document.IsArray()) {
        return;
    }
    for (const auto& row : document.GetArray()) {
        auto* record = new SkillModel();
        record->sid = MyUtil::getJsonInt(row, "sid");
        record->icon = "images/skill/" + std::to_string(MyUtil::getJsonInt(row, "img")) + ".jpg";
        record->sname = MyUtil::getJsonString(row, "sname");
        record->stype = MyUtil::getJsonInt(row, "stype");
        record->atk = MyUtil::getJsonInt(row, "atk");
        record->special = MyUtil::getJsonInt(row, "special");
        record->anin = MyUtil::getJsonString(row, "anin");
        record->explain = MyUtil::getJsonString(row, "explain");
        SkillModel*& slot = (*skillDic)[record->sid];
        delete slot;
        slot = record;
    }
}

SkillModel* MyUtilSkills::getSkillModelById(int sid) {
    getSkillModelDicInfo();
    const auto found = skillDic->find(sid);
    return found == skillDic->end() ? nullptr : found->second;
}

void MyUtilSkills::writeDefaultSkillFile() {
    MyUtil::writeStringToFile(MyUtilSkills::kSkillFile, kDefaultSkills);
}

std::vector<SkillModel> MyUtilSkills::getUserSkillModel() {
    std::vector<SkillRow> rows;
    readSkillRows(rows);
    std::vector<SkillModel> skills;
    skills.reserve(rows.size());
    for (const SkillRow& row : rows) {
        SkillModel skill = *getSkillModelById(row.sid);
        skill.lv = row.lv;
        skill.state = row.state;
        skill.times = row.times;
        skills.push_back(std::move(skill));
    }
    return skills;
}

void MyUtilSkills::saveUserSkillData(std::vector<SkillModel> list) {
    // Without the dictionary no row of the file could be read: the list holds none of the
    // player's skills, and the file must not be rewritten from it.
    getSkillModelDicInfo();
    if (skillDic->empty()) {
        return;
    }
    std::vector<SkillRow> rows;
    rows.reserve(list.size());
    for (const SkillModel& skill : list) {
        rows.push_back(SkillRow{skill.sid, skill.lv, skill.state, skill.times});
    }
    writeSkillRows(rows);
}

void MyUtilSkills::subActivateSkillNum(int sid, int n) {
    // Kept between calls, as the texts are.
    static std::vector<SkillRow> rows;
    readSkillRows(rows);
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [sid](const SkillRow& entry) { return entry.sid == sid; });
    if (row != rows.end()) {
        const long long times = static_cast<long long>(row->times) - n;
        row->times = static_cast<int>(std::min<long long>(std::max<long long>(times, 0), INT_MAX));
    }
    // Without the dictionary no row could be read, and the file is left as it is.
    getSkillModelDicInfo();
    if (!skillDic->empty()) {
        writeSkillRows(rows);
    }
}

void MyUtilSkills::activateSkillBySid(int sid, int state) {
    std::vector<SkillModel> skills = getUserSkillModel();
    for (SkillModel& skill : skills) {
        if (state == 2 && skill.state == 2) {
            skill.state = 1;
        }
        if (skill.sid == sid) {
            skill.state = state;
        }
    }
    saveUserSkillData(skills);
}

std::vector<int> MyUtilSkills::getSkillActiveInfo() {
    if (!MyUtil::isSaveFileExist(MyUtilSkills::kSlotFile)) {
        MyUtil::writeStringToFile(MyUtilSkills::kSlotFile, kDefaultSlots);
        return {0, 0, 0};
    }
    std::vector<int> slots;
    rapidjson::Document document;
    if (!MyUtil::parseSaveText(MyUtilSkills::kSlotFile,
                               MyUtil::readSaveFile(MyUtilSkills::kSlotFile),
                               MyUtil::SaveRoot::Array, document)) {
        return slots;
    }
    // A slot that is not a skill id reads as empty.
    bool damaged = false;
    for (const auto& slot : document.GetArray()) {
        damaged = damaged || !slot.IsInt();
        slots.push_back(slot.IsInt() ? slot.GetInt() : 0);
    }
    if (damaged) {
        MyUtil::keepDamagedSaveFile(MyUtilSkills::kSlotFile);
    }
    return slots;
}

void MyUtilSkills::saveSkillInfo(std::vector<int> slots) {
    slots.resize(std::max<size_t>(slots.size(), 3), 0);
    MyUtil::writeStringToFile(MyUtilSkills::kSlotFile, "[" + std::to_string(slots[0]) + "," +
                                                           std::to_string(slots[1]) + "," +
                                                           std::to_string(slots[2]) + "]");
}

SkillUpModel MyUtilSkills::getSkillUpModelBySid(int sid) {
    SkillUpModel model;
    rapidjson::Document document;
    if (!MyUtil::readJsonTable("dic_skill_up.json", document) || !document.IsArray()) {
        return model;
    }
    for (const auto& row : document.GetArray()) {
        if (MyUtil::getJsonInt(row, "sid") != sid) {
            continue;
        }
        for (const std::string& piece : CellList(MyUtil::getJsonString(row, "time"), ';')) {
            model.time.push_back(CellNumber::toFloat(piece));
        }
        model.number = CellList(MyUtil::getJsonString(row, "number"), ';').ints();
        model.val = CellList(MyUtil::getJsonString(row, "val"), ';').ints();
        sumFirstFour(model.time);
        sumFirstFour(model.val);
        break;
    }
    return model;
}

std::vector<int> MyUtilSkills::getSkillUpFunction() {
    std::vector<int> golds;
    rapidjson::Document document;
    if (!MyUtil::readJsonTable("dic_skill_gold_up.json", document) || !document.IsArray()) {
        return golds;
    }
    for (const auto& row : document.GetArray()) {
        const int gold = MyUtil::getJsonInt(row, "gold");
        golds.push_back(MyUtil::getJsonInt(row, "gtype") == 2 ? ClampedInt::negated(gold) : gold);
    }
    return golds;
}
