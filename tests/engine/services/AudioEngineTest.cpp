/*
 * The audio engine is driven through its single shared instance and checked by its state queries
 * and its log of calls, with no sound needed. Music is one track with three states, while effects
 * are numbered instances that take up a limited set of voices. No fixture resets the engine
 * between tests, so those that expect full volume or effect id 1 need it in its starting state;
 * where that matters most, the test resets the registry itself.
 */
#include "engine/services/AudioEngine.h"

#include "engine/base/ResetRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::AudioEngine;

namespace {

AudioEngine* audio() {
    return AudioEngine::getInstance();
}

// Turns the log into text, so that one comparison covers the kind, the arguments and the order of
// the calls.
std::vector<std::string> logText() {
    std::vector<std::string> lines;
    for (const engine::AudioCall& call : audio()->getCallLog()) {
        lines.push_back(call.toString());
    }
    return lines;
}

// Pause works just from playing and resume just from paused. In another state the call leaves the
// state as it was.
TEST(AudioEngineTest, MusicMovesBetweenPlayingPausedAndStopped) {
    using State = AudioEngine::MusicState;
    EXPECT_EQ(audio()->getMusicState(), State::Stopped);

    audio()->pauseBackgroundMusic();  // nothing to pause
    EXPECT_EQ(audio()->getMusicState(), State::Stopped);
    audio()->playBackgroundMusic("sounds/menubg.mp3", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio()->isMusicLooping());
    EXPECT_EQ(audio()->getCurrentMusic(), "sounds/menubg.mp3");

    audio()->pauseBackgroundMusic();
    EXPECT_EQ(audio()->getMusicState(), State::Paused);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());

    audio()->stopBackgroundMusic();
    EXPECT_EQ(audio()->getMusicState(), State::Stopped);
    audio()->resumeBackgroundMusic();  // a stopped track does not resume
    EXPECT_EQ(audio()->getMusicState(), State::Stopped);
}

TEST(AudioEngineTest, StoppingMusicKeepsItLoadedUnlessReleased) {
    audio()->preloadBackgroundMusic("sounds/boss.mp3");
    audio()->playBackgroundMusic("sounds/boss.mp3");
    audio()->stopBackgroundMusic();
    EXPECT_EQ(audio()->getPreloadedMusic().count("sounds/boss.mp3"), 1u);
    // The track has already stopped, yet the call still has work to do: its argument asks for the
    // loaded file to be released.
    audio()->stopBackgroundMusic(true);
    EXPECT_EQ(audio()->getPreloadedMusic().count("sounds/boss.mp3"), 0u);
}

// Playing the same file twice gives two ids, so one instance can be stopped while the other goes
// on. The active list keeps the order of starting, also after one is taken from its middle.
TEST(AudioEngineTest, EveryEffectCallStartsANewInstance) {
    const unsigned int first = audio()->playEffect("sounds/bomb1.mp3");
    const unsigned int second = audio()->playEffect("sounds/bomb1.mp3", false, 2.5f, 0.0f, 1.0f);
    const unsigned int third = audio()->playEffect("sounds/win.mp3", true);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio()->getActiveEffects(), (std::vector<unsigned int>{first, second, third}));

    audio()->stopEffect(second);
    EXPECT_EQ(audio()->getActiveEffects(), (std::vector<unsigned int>{first, third}));
    audio()->stopAllEffects();
    EXPECT_TRUE(audio()->getActiveEffects().empty());
}

// When the voices are used up, a new effect is not refused but takes the place of the one that
// started first.
TEST(AudioEngineTest, AnEffectPastTheVoicesStopsTheOldest) {
    // Effects still sounding from before would take up voices and change which ones are pushed
    // out.
    audio()->stopAllEffects();
    std::vector<unsigned int> started;
    for (std::size_t i = 0; i < AudioEngine::kEffectVoices + 2; ++i) {
        started.push_back(audio()->playEffect("sounds/bomb1.mp3"));
    }
    // Two more effects than voices were started, so the first two ids are gone and the rest remain
    // in order.
    EXPECT_EQ(audio()->getActiveEffects(),
              std::vector<unsigned int>(started.begin() + 2, started.end()));
    audio()->stopEffect(started.back());
    EXPECT_EQ(audio()->getActiveEffects().size(), AudioEngine::kEffectVoices - 1);
}

TEST(AudioEngineTest, PreloadAndUnloadTrackTheEffectCache) {
    for (const char* name : {"sounds/countdown.mp3", "sounds/js1.mp3", "sounds/open_fp.mp3"}) {
        audio()->preloadEffect(name);
    }
    audio()->unloadEffect("sounds/countdown.mp3");
    // Unloading a name that was never loaded does nothing and leaves the other entries alone.
    audio()->unloadEffect("sounds/never-loaded.mp3");
    EXPECT_FALSE(audio()->isEffectPreloaded("sounds/countdown.mp3"));
    EXPECT_TRUE(audio()->isEffectPreloaded("sounds/js1.mp3"));
    EXPECT_TRUE(audio()->isEffectPreloaded("sounds/open_fp.mp3"));
}

// Values outside the range are clamped and not refused: 3 becomes 1 and -1 becomes 0.
TEST(AudioEngineTest, VolumesStayBetweenZeroAndOne) {
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1.0f);
    audio()->setBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.25f);
    audio()->setBackgroundMusicVolume(3.0f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1.0f);
    audio()->setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.0f);
}

TEST(AudioEngineTest, TheLogListsEveryCallInOrder) {
    audio()->preloadEffect("sounds/ui_open.mp3");
    audio()->playBackgroundMusic("sounds/menubg.mp3", true);
    const unsigned int id = audio()->playEffect("sounds/ui_open.mp3", false, 1.5f, 0.0f, 1.0f);
    audio()->stopEffect(id);
    audio()->pauseBackgroundMusic();
    audio()->resumeBackgroundMusic();
    audio()->stopBackgroundMusic(true);
    audio()->setEffectsVolume(0.5f);
    audio()->unloadEffect("sounds/ui_open.mp3");

    // Numbers are written with two decimals and flags as 0 or 1. The effect's line leaves out its
    // loop flag and last two arguments, and its id is 1 because no effect was started before it.
    EXPECT_EQ(logText(), (std::vector<std::string>{
                             "preloadEffect sounds/ui_open.mp3",
                             "playBackgroundMusic sounds/menubg.mp3 loop=1",
                             "playEffect sounds/ui_open.mp3 pitch=1.50 id=1",
                             "stopEffect id=1",
                             "pauseBackgroundMusic",
                             "resumeBackgroundMusic",
                             "stopBackgroundMusic release=1",
                             "setEffectsVolume 0.50",
                             "unloadEffect sounds/ui_open.mp3",
                         }));
    audio()->clearCallLog();
    EXPECT_TRUE(audio()->getCallLog().empty());
}

// A long session keeps the latest calls, numbered over every call made, and their names outlive
// the strings they were given in.
TEST(AudioEngineTest, TheLogKeepsTheLatestCallsOfALongSession) {
    // Call numbers and effect ids must both start afresh, because the checks below tie one to the
    // other.
    engine::ResetRegistry::resetAll();
    const std::size_t limit = AudioEngine::kCallLogLimit;
    // The name is long enough to need heap storage in common string implementations, so a log that
    // kept just a pointer to it would read freed memory.
    const std::string longName = "sounds/" + std::string(40, 'x') + ".mp3";
    for (std::size_t i = 0; i < limit + 10; ++i) {
        // The last call gets a temporary copy that is gone when the statement ends, so the log has
        // to own its text.
        audio()->playEffect(i + 1 == limit + 10 ? std::string(longName) : "sounds/a.mp3");
    }
    const std::vector<engine::AudioCall>& log = audio()->getCallLog();
    // A full log gives up its older half. With a limit of 100, for example, 110 calls would leave
    // 60 entries and count 50 as dropped.
    ASSERT_EQ(log.size(), limit / 2 + 10);
    EXPECT_EQ(audio()->getCallsBefore(), limit / 2);
    // Call number n started effect n + 1.
    EXPECT_EQ(log.front().effectId, limit / 2 + 1);
    EXPECT_EQ(log.back().effectId, limit + 10);
    EXPECT_EQ(log.back().file, longName);
    EXPECT_EQ(log.front().file, "sounds/a.mp3");
    audio()->clearCallLog();
    // Clearing moves the remaining entries into the count: limit / 2 dropped earlier plus limit /
    // 2 + 10 cleared now.
    EXPECT_EQ(audio()->getCallsBefore(), limit + 10);
    audio()->stopAllEffects();
    EXPECT_EQ(logText(), std::vector<std::string>{"stopAllEffects"});
}

// A reset stops the music and also empties the effect cache and the log, so the call made by the
// reset itself must not stay in it.
TEST(AudioEngineTest, ARegistryResetSilencesEverything) {
    audio()->playBackgroundMusic("sounds/menubg.mp3");
    audio()->preloadEffect("sounds/bomb1.mp3");
    engine::ResetRegistry::resetAll();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio()->getPreloadedEffects().empty());
    EXPECT_TRUE(audio()->getCallLog().empty());
}

}  // namespace
