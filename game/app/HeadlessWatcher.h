#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// Watches a headless run from frame to frame and writes one readable line for each thing a
// player or a tester would notice: scenes and screens, settings and save files written, gold,
// sounds, Java calls and missing assets.
class HeadlessWatcher {
  public:
    explicit HeadlessWatcher(std::string savePath);

    // Takes what the save folder holds before launch as known, so only later writes are logged.
    void baseline();
    // Compares the engine and the save folder with the last look and logs what changed.
    void observe();
    // Free text at the current frame.
    void note(const std::string& text);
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
    void observeSettings(bool quiet);
    void observeSaveFiles(bool quiet);
    void observeGold();
    void observeAudio();
    void observeBridge();
    void observeMissingAssets();
    void add(const std::string& text);

    std::string savePath;
    std::vector<std::string> lines;
    const engine::Node* scene = nullptr;
    std::map<int, Screen> screens;
    std::map<std::string, std::string> settings;
    std::map<std::string, std::string> saveFiles;
    bool goldWatched = false;
    bool goldKnown = false;
    long long gold = 0;
    std::size_t audioSeen = 0;
    std::size_t bridgeSeen = 0;
    std::size_t missingSeen = 0;
};
