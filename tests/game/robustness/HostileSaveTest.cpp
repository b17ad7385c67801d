/*
 * Gives the save and table readers odd, broken or incomplete files and checks what they return and
 * what is left on disk. The common pattern is to write a file into a test folder, call a MyUtil
 * getter that loads it, and then read the folder back. Unreadable saves must give empty data and
 * leave their bytes in a copy ending in .bad. The last test runs a whole launch, because the
 * clean-up it checks belongs to start-up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/app/GameLaunchFixture.h"
#include "game/data/JsonFileUtil.h"
#include "game/data/MyUtil.h"
#include "game/data/TableFolder.h"

namespace {

// A new process on the same device: the cached profile is read again from its file.
void reloadProfile() {
    delete MyUtil::mapUserInfo;
    // The null makes the next access load the file; without it the deleted map would still be
    // used.
    MyUtil::mapUserInfo = nullptr;
}

TEST(HostileSave, ProfileKeysOfAnyBytesSurviveASaveAndAReload) {
    const TableFolder folder;
    // Quotes, backslashes and control characters need escapes in JSON, while the last key holds
    // bytes above 0x7F.
    const std::vector<std::string> keys = {"quote\"d", "back\\slash", std::string("ctl\x01\n", 5),
                                           "\xE7\x89\xA9"};
    for (const std::string& key : keys) {
        (*MyUtil::getUserInfo())[key] = 7;
    }
    // The keys were only put into the cached map. Adding gold saves the profile, and they go to
    // disk with it.
    ASSERT_TRUE(MyUtil::addUserGold(250));
    reloadProfile();
    EXPECT_EQ(MyUtil::getUserGold(), 250);
    for (const std::string& key : keys) {
        EXPECT_EQ(MyUtil::getUserInfo()->count(key), 1u) << key;
    }
    // A .bad copy would mean that the reload could not parse what the save had written.
    EXPECT_FALSE(folder.hasSave("tb_user_info.json.bad"));
}

TEST(HostileSave, DeepNestingIsADamagedSaveNotACrash) {
    const TableFolder folder;
    // A parser that calls itself for each bracket would need 200000 nested calls and could run out
    // of stack.
    const std::string deep(200000, '[');
    folder.writeSave("tb_item.json", deep);
    EXPECT_TRUE(MyUtil::getUserPackage().empty());
    EXPECT_EQ(folder.readSave("tb_item.json.bad"), deep);
    folder.writeSave("tb_user_info.json", deep);
    EXPECT_EQ(MyUtil::getUserGold(), 0);
    EXPECT_EQ(folder.readSave("tb_user_info.json.bad"), deep);
}

TEST(HostileSave, DeepNestingInATableReadsAsAnEmptyTable) {
    const TableFolder folder;
    folder.writeTable("dic_bullet.json", std::string(200000, '['));
    EXPECT_EQ(MyUtil::getBulletById(1), nullptr);
    // The list exists after the failed load but has no entries, so later lookups find nothing
    // instead of a null list.
    EXPECT_TRUE(MyUtil::bulletList->empty());
}

TEST(HostileSave, EveryDamageOfASaveKeepsItsOwnCopy) {
    const TableFolder folder;
    const std::vector<std::string> damages = {"[{\"pid\":1", "{\"no\":", "[[[["};
    for (const std::string& damage : damages) {
        folder.writeSave("tb_skill_state.json", damage);
        // Called for its side effect: reading the damaged save puts its bytes aside.
        MyUtil::getSkillActiveInfo();
    }
    EXPECT_EQ(folder.readSave("tb_skill_state.json.bad"), damages[0]);
    // Later copies get a number, so the first damage is not overwritten by the next.
    EXPECT_EQ(folder.readSave("tb_skill_state.json.bad.1"), damages[1]);
    EXPECT_EQ(folder.readSave("tb_skill_state.json.bad.2"), damages[2]);
}

TEST(HostileSave, TheBackpackTellsWhetherItsSaveReachedTheDisk) {
    const TableFolder folder;
    JsonFileUtil* backpack = JsonFileUtil::getInstance();
    backpack->getbackPackByID(1)["num"] = "3";
    EXPECT_TRUE(backpack->saveBackPck());
    // The id is the index in the array, so asking for 1 also creates an empty entry 0.
    EXPECT_EQ(folder.readSave("321.json"), R"([{},{"num":"3"}])");
    // A folder that does not exist makes the write fail, and the result must say so.
    engine::FileUtils::getInstance()->setWritablePath("/nonexistent-folder/");
    EXPECT_FALSE(backpack->saveBackPck());
}

// A broken install: the dictionaries the saves join with are missing.
TEST(HostileSave, WithoutTheirDictionariesTheSkillAndBagSavesStayAsTheyAre) {
    // No table is written into this folder, so the joins below find no dictionary entries.
    const TableFolder folder;
    const std::string skills =
        R"([{"sid":100,"lv":3,"state":2,"times":9},{"sid":104,"lv":1,"state":1,"times":2}])";
    const std::string bag = R"([{"pid":100,"number":3},{"pid":1000,"number":2}])";
    folder.writeSave("tb_user_skill.json", skills);
    folder.writeSave("tb_item.json", bag);
    EXPECT_TRUE(MyUtil::getUserSkillModel().empty());
    EXPECT_TRUE(MyUtil::getUserPackage().empty());
    // These calls could write the empty lists back and wipe the saves. The texts compared at the
    // end must still match byte for byte.
    MyUtil::subActivateSkillNum(100, 1);
    MyUtil::activateSkillBySid(104, 2);
    MyUtil::saveUserSkillData(MyUtil::getUserSkillModel());
    EXPECT_FALSE(MyUtil::subXingHun(100, 1));
    EXPECT_FALSE(MyUtil::savePackage());
    EXPECT_EQ(folder.readSave("tb_user_skill.json"), skills);
    EXPECT_EQ(folder.readSave("tb_item.json"), bag);
}

using HostileSaveLaunch = GameLaunchFixture;

TEST_F(HostileSaveLaunch, StartUpRemovesTheTemporariesOfSavesCutShort) {
    const std::filesystem::path folder(saveDir);
    for (const char* name :
         {"tb_rank_top.json.tmp", "tb_current_prize.json.tmp", "tb_gk_hard.json.tmp"}) {
        // The unfinished text stands for a save that stopped midway. The stream closes with this
        // statement, before the launch.
        std::ofstream(folder / name) << "[{";
    }
    ASSERT_TRUE(launch());
    for (const char* name :
         {"tb_rank_top.json.tmp", "tb_current_prize.json.tmp", "tb_gk_hard.json.tmp"}) {
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    }
}

}  // namespace
