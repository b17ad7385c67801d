// Save files: the input is one save file as it lies on disk; it is read and saved, then read and
// saved again as a new process would. What the game writes must read back as what it wrote.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "FuzzInput.h"
#include "engine/testing/Host.h"
#include "game/data/JsonFileUtil.h"
#include "game/data/MyUtil.h"
#include "game/data/Scrambler.h"

namespace {

struct SaveFile {
    const char* name;
    // Stored scrambled while scrambling is on (every save file but the backpack's).
    bool scrambled;
    std::function<void()> readThenSave;
};

const std::vector<SaveFile>& saveFiles() {
    static const std::vector<SaveFile> files = {
        {"tb_user_info.json", true,
         [] {
             MyUtil::getUserGold();
             MyUtil::getUserInfoByType(UserDataType::USER_ONLINE_GIFT, 1);
             MyUtil::addUserGold(0);
         }},
        {"tb_gk_user.json", true,
         [] { MyUtil::saveUserPassDataByType(MyUtil::getUserPassInfoByType(0), 0); }},
        {"tb_gk_hard.json", true,
         [] { MyUtil::saveUserPassDataByType(MyUtil::getUserPassInfoByType(1), 1); }},
        {"tb_item.json", true,
         [] {
             MyUtil::getUserPackageInfoByType(0);
             MyUtil::getXHNumberByXHId(1000);
             MyUtil::savePackage();
         }},
        {"tb_user_skill.json", true,
         [] { MyUtil::saveUserSkillData(MyUtil::getUserSkillModel()); }},
        {"tb_skill_state.json", true, [] { MyUtil::saveSkillInfo(MyUtil::getSkillActiveInfo()); }},
        {"321.json", false,
         [] {
             JsonFileUtil* backpack = JsonFileUtil::getInstance();
             backpack->loadBackPack();
             backpack->saveBackPck();
         }},
        {"tb_fighter0.json", true,
         [] {
             MyUtil::getMyPlaneInfo();
             MyUtil::saveEqList();
         }},
        {"tb_honor.json", true,
         [] {
             MyUtil::getAchievementVector();
             MyUtil::addAchievementValueByType(1, 0);
         }},
        {"tb_user3.json", true, [] { MyUtil::addFuhuoNum(0); }},
        {"tb_rank.json", true, [] { MyUtil::getRankListInfo(); }},
        {"tb_rank_top.json", true, [] { MyUtil::getRankTopListInfo(); }},
    };
    return files;
}

// The dictionaries the saves join with, as shipped.
void installDictionaries() {
    for (const char* table : {"dic_item.json", "dic_skill.json", "dic_fighter.json",
                              "dic_honor.json", "dic_lv_up.json"}) {
        std::ifstream in(std::filesystem::path(PLAIN_CONTENT_DIR) / "json" / table,
                         std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Scrambler::apply(text);
        FuzzFolder::writeResource(std::string("json/") + table, text);
    }
}

// One start of the game: caches empty, then the file read and saved.
std::string readAndSave(const SaveFile& save) {
    FuzzFolder::restartGame();
    MyUtil::isEncoding = true;
    save.readThenSave();
    return FuzzFolder::readSave(save.name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const SaveFile& save = saveFiles()[input.choose(saveFiles().size())];
    std::string stored = input.rest();
    engine::testing::Host host;
    FuzzFolder::startInput();
    installDictionaries();
    if (save.scrambled) {
        Scrambler::apply(stored);
    }
    FuzzFolder::writeSave(save.name, stored);
    const std::string first = readAndSave(save);
    const size_t damagedCopies = FuzzFolder::countSaves();
    const std::string second = readAndSave(save);
    // The game's own text never counts as damaged, and reads back to the same text.
    if (FuzzFolder::countSaves() != damagedCopies || first != second) {
        __builtin_trap();
    }
    return 0;
}
