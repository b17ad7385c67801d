#pragma once

#include <cstddef>
#include <functional>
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
// files written or failed, gold, sounds, Java calls and missing assets. It hears of the writes
// from the engine's durable writer while it lives, and hands each line to its sink as it writes it.
class HeadlessWatcher {
  public:
    using LineSink = std::function<void(const std::string& line)>;

    // A save file rewritten within this many frames of its last write is not listed again, nor
    // is a sound effect played again as soon in a battle: the line that ends the run counts them.
    static constexpr unsigned long long kRepeatFrames = 60;

    explicit HeadlessWatcher(std::string savePath, LineSink sink = nullptr);
    ~HeadlessWatcher();
    HeadlessWatcher(const HeadlessWatcher&) = delete;
    HeadlessWatcher& operator=(const HeadlessWatcher&) = delete;

    // Takes what the save folder holds before launch as known, so only later writes are logged.
    void baseline();
    // Compares the engine and the writes heard with the last look and logs what changed.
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
    // Durable writes heard so far that landed, and those that failed.
    int getSavesWritten() const { return savesWritten; }
    int getSavesFailed() const { return savesFailed; }
    // The first failed write, as "FILE (reason)"; empty while none failed.
    const std::string& getFirstFailure() const { return firstFailure; }
    // The gold at its first and latest look; both 0 while it is not watched yet.
    long long getGoldAtStart() const { return goldAtStart; }
    long long getGold() const { return gold; }
    // How the last battle ended: "won", "lost", or "no result" before one.
    const char* getBattleOutcome() const { return battle.outcome(); }

  private:
    struct Screen {
        std::string type;
        bool visible = true;
    };

    void observeScene();
    void observeScreens(const engine::Node* scene);
    void observeBattle();
    void hear(const std::string& path, const std::string& bytes, const char* failure);
    void observeWrites();
    void readSettings(const std::string& text, bool quiet);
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
    // Since the last look: the last bytes written to each file, by name, so that the log does not
    // depend on the order of the writes within a frame; then the failures, as they came.
    std::map<std::string, std::string> heardWrites;
    std::vector<std::string> heardFailures;
    LineSink sink;
    int savesWritten = 0;
    int savesFailed = 0;
    std::string firstFailure;
    RepeatRuns rewrites{kRepeatFrames};
    RepeatRuns replayedEffects{kRepeatFrames};
    bool goldWatched = false;
    bool goldKnown = false;
    long long goldAtStart = 0;
    long long gold = 0;
    // The engine's audio calls read so far, numbered over all it made.
    std::size_t audioSeen = 0;
    std::size_t bridgeSeen = 0;
    std::size_t missingSeen = 0;
};
