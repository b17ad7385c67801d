#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "BattleWatcher.h"
#include "RepeatRuns.h"
#include "RewardWatcher.h"

namespace engine {
class Node;
}

// Watches a headless run from frame to frame and writes one readable line for each thing a
// player or a tester would notice: scenes and screens, the battle's events, settings and save
// files written, gold, sounds, Java calls and missing assets.
class HeadlessWatcher {
  public:
    // A save file rewritten within this many frames of its last write is not listed again, nor
    // is a sound effect played again as soon in a battle: the line that ends the run counts them.
    static constexpr unsigned long long kRepeatFrames = 60;

    explicit HeadlessWatcher(std::string savePath);

    // Takes what the save folder holds before launch as known, so only later writes are logged.
    void baseline();
    // Compares the engine and the save folder with the last look and logs what changed.
    void observe();
    // Free text at the current frame.
    void note(const std::string& text);
    // Writes what is still pending at the end of a road: runs of rewrites not yet counted.
    void finish();
    // Starts watching the gold figure; before launch the profile must not be read.
    void watchGold() { goldWatched = true; }

    const std::vector<std::string>& getLines() const { return lines; }
    // Missing assets seen so far.
    std::size_t getMissingCount() const { return missingSeen; }

  private:
    struct Screen {
        std::string type;
        bool visible = true;
    };

    void observeScene();
    void observeScreens(const engine::Node* scene);
    void observeBattle();
    void observeSettings(bool quiet);
    void observeSaveFiles(bool quiet);
    // Counts the runs of rewrites and of replayed effects that ended before `frame` (all of them
    // with no frame).
    void endRuns(const unsigned long long* frame);
    void observeGold();
    void observeRewards();
    void observeAudio();
    void observeBridge();
    void observeMissingAssets();
    void add(const std::string& text);
    static unsigned long long currentFrame();

    std::string savePath;
    std::vector<std::string> lines;
    const engine::Node* scene = nullptr;
    std::map<int, Screen> screens;
    BattleWatcher battle;
    RewardWatcher rewards;
    std::vector<std::string> rewardLines;
    BattleState battleState;
    std::vector<std::string> battleLines;
    std::map<std::string, std::string> settings;
    std::map<std::string, std::string> saveFiles;
    RepeatRuns rewrites{kRepeatFrames};
    RepeatRuns replayedEffects{kRepeatFrames};
    bool goldWatched = false;
    bool goldKnown = false;
    long long gold = 0;
    // The engine's audio calls read so far, numbered over all it made.
    std::size_t audioSeen = 0;
    std::size_t bridgeSeen = 0;
    std::size_t missingSeen = 0;
};
