#include "MyUtilSkills.h"

#include <algorithm>
#include <climits>
#include <string>

#include "CellList.h"
#include "CellNumber.h"
#include "ClampedInt.h"
#include "MyUtil.h"
#include "rapidjson/document.h"

std::map<int, SkillModel*>* MyUtilSkills::skillDic = nullptr;

namespace {

const char* const kSkillFile = "tb_user_skill.json";
const char* const kSlotFile = "tb_skill_state.json";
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

}  // namespace

void MyUtilSkills::getSkillModelDicInfo() {
    if (skillDic != nullptr) {
        return;
    }
    skillDic = new std::map<int, SkillModel*>();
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
    MyUtil::writeStringToFile(kSkillFile, kDefaultSkills);
}

std::vector<SkillModel> MyUtilSkills::getUserSkillModel() {
    std::vector<SkillModel> skills;
    std::string text;
    if (MyUtil::isSaveFileExist(kSkillFile)) {
        text = MyUtil::readSaveFile(kSkillFile);
    } else {
        // The default skills are known without reading them back, even when the write fails.
        MyUtil::tryWriteStringToFile(kSkillFile, kDefaultSkills);
        text = kDefaultSkills;
    }
    rapidjson::Document document;
    if (text == "[]" ||
        !MyUtil::parseSaveText(kSkillFile, text, MyUtil::SaveRoot::Array, document)) {
        return skills;
    }
    for (const auto& row : document.GetArray()) {
        SkillModel* record = getSkillModelById(MyUtil::getJsonInt(row, "sid"));
        if (record == nullptr) {
            continue;
        }
        record->lv = MyUtil::getJsonInt(row, "lv");
        record->state = MyUtil::getJsonInt(row, "state");
        record->times = MyUtil::getJsonInt(row, "times");
        skills.push_back(*record);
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
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        const SkillModel& skill = list[i];
        if (i > 0) {
            text += ',';
        }
        text += "{\"sid\":" + std::to_string(skill.sid) + ",\"lv\":" + std::to_string(skill.lv) +
                ",\"state\":" + std::to_string(skill.state) +
                ",\"times\":" + std::to_string(skill.times) + "}";
    }
    text += "]";
    MyUtil::writeStringToFile(kSkillFile, text);
}

void MyUtilSkills::subActivateSkillNum(int sid, int n) {
    std::vector<SkillModel> skills = getUserSkillModel();
    const auto skill = std::find_if(skills.begin(), skills.end(),
                                    [sid](const SkillModel& entry) { return entry.sid == sid; });
    if (skill != skills.end()) {
        const long long times = static_cast<long long>(skill->times) - n;
        skill->times =
            static_cast<int>(std::min<long long>(std::max<long long>(times, 0), INT_MAX));
    }
    saveUserSkillData(skills);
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
    if (!MyUtil::isSaveFileExist(kSlotFile)) {
        MyUtil::writeStringToFile(kSlotFile, kDefaultSlots);
        return {0, 0, 0};
    }
    std::vector<int> slots;
    rapidjson::Document document;
    if (!MyUtil::parseSaveText(kSlotFile, MyUtil::readSaveFile(kSlotFile), MyUtil::SaveRoot::Array,
                               document)) {
        return slots;
    }
    for (const auto& slot : document.GetArray()) {
        slots.push_back(slot.IsInt() ? slot.GetInt() : 0);
    }
    return slots;
}

void MyUtilSkills::saveSkillInfo(std::vector<int> slots) {
    slots.resize(std::max<size_t>(slots.size(), 3), 0);
    MyUtil::writeStringToFile(kSlotFile, "[" + std::to_string(slots[0]) + "," +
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
