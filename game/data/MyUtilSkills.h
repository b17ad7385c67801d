#pragma once

#include <map>
#include <vector>

#include "game/data/SkillModel.h"
#include "game/data/SkillUpModel.h"

// Skills and skill slots: static members of MyUtil. The dictionary is cached; the player's skill
// list and the three slots are read from their files on every call and rewritten whole.
class MyUtilSkills {
  public:
    // The player's skill list and the slots, in the writable folder; both are written with their
    // defaults when first read.
    static constexpr const char* kSkillFile = "tb_user_skill.json";
    static constexpr const char* kSlotFile = "tb_skill_state.json";

    static std::map<int, SkillModel*>* skillDic;

    static void getSkillModelDicInfo();
    // Null for a sid the dictionary lacks.
    static SkillModel* getSkillModelById(int sid);
    static void writeDefaultSkillFile();
    // Rows whose sid the dictionary lacks are skipped. A file that does not parse reads as the
    // default skills, and a value that is missing or not a number as a fresh install's; either
    // file is kept aside as ".bad".
    static std::vector<SkillModel> getUserSkillModel();
    // Writes nothing while the dictionary is missing or empty, so that the file outlives a broken
    // install.
    static void saveUserSkillData(std::vector<SkillModel> list);
    // Uses never fall below zero.
    static void subActivateSkillNum(int sid, int n);
    static void activateSkillBySid(int sid, int state);
    // A slot that is not a whole number reads as empty (0), and the file is kept aside as ".bad".
    static std::vector<int> getSkillActiveInfo();
    // Writes the first three slots; missing ones are written as empty (0).
    static void saveSkillInfo(std::vector<int> slots);
    static SkillUpModel getSkillUpModelBySid(int sid);
    static std::vector<int> getSkillUpFunction();
};
