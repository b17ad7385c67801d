/*
 * Checks which engine calls AudioUtil makes for music and effects, and when it makes none.
 * Requests go through AudioUtil, and the tests then read the engine's call log, its state and its
 * set of preloaded files, or reopen the settings store to see what was saved. AudioUtil, the
 * engine and the store are shared by the whole process, and several tests count on starting with
 * the switches off, an empty log and no remembered track.
 */
#include "game/app/AudioUtil.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/resources/FileUtils.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"

namespace {

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

// Copies the log as text in call order, so a comparison checks the order of calls and their
// arguments together.
std::vector<std::string> loggedCalls() {
    std::vector<std::string> calls;
    for (const engine::AudioCall& call : audio()->getCallLog()) {
        calls.push_back(call.toString());
    }
    return calls;
}

// The switch as a restarted app reads it, so an unflushed write does not count; `absent` is what
// a missing key gives.
bool storedSwitch(const char* key, bool absent) {
    engine::SettingsStore::reset();
    return engine::SettingsStore::getInstance()->getBoolForKey(key, absent);
}

// Turns "win" into "sounds/win.mp3". The result is a set, so comparisons ignore loading order and
// repeated names.
std::set<std::string> soundFiles(const std::vector<std::string>& names) {
    std::set<std::string> files;
    for (const std::string& name : names) {
        files.insert("sounds/" + name + ".mp3");
    }
    return files;
}

const std::vector<std::string> kMenuSet{"menu_ui", "upgrade1", "ui_close", "dds", "ddx", "qhuan"};
const std::vector<std::string> kGlobalSet{"flyaway", "loading", "ui_open", "shit"};
// The last two names, js1 and open_fp, matter to the release test: they stay loaded after the
// battle set is released.
const std::vector<std::string> kBattleSet{
    "bomb1",    "bosswaring", "planeshoot0", "porp_1",     "porp_2",     "porp_3",   "porp_4",
    "porp_3_1", "readygo",    "redline",     "skill_eff1", "skill_eff2", "shuijing", "win",
    "skill100", "skill102",   "skill103",    "skill104",   "countdown",  "js1",      "open_fp"};

TEST(AudioUtilTest, MusicOffOnlyRemembersTheName) {
    // The switch is still off here, so the name is remembered but no call reaches the engine.
    AudioUtil::startPlayBGM("menubg.mp3");
    EXPECT_TRUE(audio()->getCallLog().empty());
    EXPECT_EQ(AudioUtil::currentMusic, "menubg.mp3");

    AudioUtil::setMusicState(true);
    // Switching on starts the remembered track, and the old music is stopped before the new file
    // is preloaded and played.
    EXPECT_EQ(loggedCalls(), (std::vector<std::string>{
                                 "stopBackgroundMusic", "preloadBackgroundMusic sounds/menubg.mp3",
                                 "playBackgroundMusic sounds/menubg.mp3 loop=1"}));
    EXPECT_TRUE(AudioUtil::getMusicState());
    // The fallback is the opposite of the expected value, so a key that was never written fails
    // the check.
    EXPECT_TRUE(storedSwitch("isPlayMusic", false));
}

TEST(AudioUtilTest, SwitchingMusicOnWithNothingRememberedPlaysNothing) {
    // No track has been asked for yet, so only the setting changes, and it is still saved.
    AudioUtil::setMusicState(true);
    EXPECT_TRUE(audio()->getCallLog().empty());
    EXPECT_TRUE(storedSwitch("isPlayMusic", false));
}

TEST(AudioUtilTest, SwitchingMusicOffStopsItAndKeepsTheName) {
    AudioUtil::setMusicState(true);
    AudioUtil::startPlayBGM("boss.mp3");
    AudioUtil::setMusicState(false);
    EXPECT_EQ(audio()->getMusicState(), engine::AudioEngine::MusicState::Stopped);
    // The name outlives the stop, which is what lets a later switch-on bring the same track back.
    EXPECT_EQ(AudioUtil::currentMusic, "boss.mp3");
    EXPECT_FALSE(storedSwitch("isPlayMusic", true));
}

TEST(AudioUtilTest, AskingAgainRestartsAndEmptyNameDoesNothing) {
    AudioUtil::setMusicState(true);
    AudioUtil::startPlayBGM("stage1.mp3");
    // Drops the calls of the first start, so the checks below see only what the later requests
    // add.
    audio()->clearCallLog();
    AudioUtil::startPlayBGM("");
    EXPECT_TRUE(audio()->getCallLog().empty());
    EXPECT_EQ(AudioUtil::currentMusic, "stage1.mp3");
    AudioUtil::startPlayBGM("stage1.mp3");
    // Asking for the track already playing is not skipped: the log begins with a stop and ends
    // with a new play.
    EXPECT_EQ(loggedCalls().back(), "playBackgroundMusic sounds/stage1.mp3 loop=1");
    EXPECT_EQ(loggedCalls().front(), "stopBackgroundMusic");
}

TEST(AudioUtilTest, StopIgnoresTheSwitchPauseAndResumeDoNot) {
    // With the switch off neither call reaches the engine, while the stop that follows does.
    AudioUtil::pausePlayBMG();
    AudioUtil::resumePlayBMG();
    EXPECT_TRUE(audio()->getCallLog().empty());
    AudioUtil::stopPlayBMG();
    EXPECT_EQ(loggedCalls(), (std::vector<std::string>{"stopBackgroundMusic"}));

    AudioUtil::setMusicState(true);
    AudioUtil::startPlayBGM("menubg.mp3");
    AudioUtil::pausePlayBMG();
    EXPECT_EQ(audio()->getMusicState(), engine::AudioEngine::MusicState::Paused);
    AudioUtil::resumePlayBMG();
    EXPECT_EQ(audio()->getMusicState(), engine::AudioEngine::MusicState::Playing);
}

TEST(AudioUtilTest, EffectsFollowTheirSwitch) {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    AudioUtil::stopEffect();
    EXPECT_TRUE(audio()->getCallLog().empty());

    AudioUtil::setEffectState(true);
    EXPECT_TRUE(storedSwitch("isPlayEffect", false));
    // The log leaves out values at their plain setting: the first call shows its pitch but not pan
    // 0 or gain 1, the second shows pan and gain but not pitch 1.
    AudioUtil::playEffect("win", false, 2.5f, 0, 1);
    AudioUtil::playEffect("win", true, 1, 0.5f, 0.25f);
    EXPECT_EQ(loggedCalls(), (std::vector<std::string>{
                                 "playEffect sounds/win.mp3 pitch=2.50 id=1",
                                 "playEffect sounds/win.mp3 loop=1 pan=0.50 gain=0.25 id=2"}));

    AudioUtil::setEffectState(false);
    EXPECT_EQ(audio()->getActiveEffects().size(), 2u) << "switching off cuts nothing";
    EXPECT_FALSE(AudioUtil::getEffectState());
    AudioUtil::playEffect("win", false, 1, 0, 1);
    // Still two, not three: the effects already running go on, but a new request is ignored.
    EXPECT_EQ(audio()->getActiveEffects().size(), 2u);
}

TEST(AudioUtilTest, StopEffectStopsAllWhileEffectsAreOn) {
    AudioUtil::setEffectState(true);
    AudioUtil::playEffect("bomb1", false, 1, 0, 1);
    AudioUtil::stopEffect();
    EXPECT_TRUE(audio()->getActiveEffects().empty());
}

// Follows the preloaded set through menu, battle and menu again: 4 global + 6 menu files = 10,
// then 4 + 21 = 25 in battle.
TEST(AudioUtilTest, EffectSetsArePreloadedAndReleasedAroundBattles) {
    AudioUtil::loadGlobalFile();
    AudioUtil::loadUIFile();
    std::set<std::string> expected = soundFiles(kGlobalSet);
    const std::set<std::string> menu = soundFiles(kMenuSet);
    expected.insert(menu.begin(), menu.end());
    EXPECT_EQ(audio()->getPreloadedEffects(), expected);

    AudioUtil::releaseUIFile();
    AudioUtil::loadWarFile();
    std::set<std::string> inBattle = soundFiles(kGlobalSet);
    const std::set<std::string> battle = soundFiles(kBattleSet);
    inBattle.insert(battle.begin(), battle.end());
    EXPECT_EQ(audio()->getPreloadedEffects(), inBattle);

    AudioUtil::releaseWarFile();
    AudioUtil::loadUIFile();
    // Back in the menu the set has 12 files, not 10, because releasing the battle set leaves these
    // two loaded.
    expected.insert({"sounds/js1.mp3", "sounds/open_fp.mp3"});
    EXPECT_EQ(audio()->getPreloadedEffects(), expected);
}

TEST(AudioUtilTest, EffectSetsPreloadWhateverTheSwitch) {
    // The test only means something with effects off, so it stops here if they are on.
    ASSERT_FALSE(AudioUtil::getEffectState());
    AudioUtil::loadWarFile();
    // Comparing sizes works because no name in kBattleSet is repeated.
    EXPECT_EQ(audio()->getPreloadedEffects().size(), kBattleSet.size());
}

TEST(AudioUtilTest, EverySoundResolvesInTheContentPack) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Looks in the real content folder, so a renamed or absent sound file fails here. An empty
    // path means the file was not found.
    files->setResourceRoot(CONTENT_DIR);
    files->setSearchPaths({"json", "Resources", "Resources/json"});
    std::vector<std::string> names = kMenuSet;
    names.insert(names.end(), kGlobalSet.begin(), kGlobalSet.end());
    names.insert(names.end(), kBattleSet.begin(), kBattleSet.end());
    for (const std::string& file : soundFiles(names)) {
        EXPECT_FALSE(files->fullPathForFilename(file).empty()) << file;
    }
    // The menu track is music and belongs to none of the effect sets, so it is checked separately.
    EXPECT_FALSE(files->fullPathForFilename("sounds/menubg.mp3").empty());
}

}  // namespace
