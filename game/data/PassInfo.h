#pragma once

#include <memory>
#include <string>
#include <vector>

// One enemy entry of a stage group or of a fleet.
//
// The battle copies entries member-wise for reinforcements, so the lists are read-only and shared
// between an entry and its copies; the last holder frees them. The reader fills every list;
// `reinforcementIds` stays null when the entry names no fleets.
struct PassInfo {
    template <typename T>
    using SharedList = std::shared_ptr<const std::vector<T>>;

    int id = 0;
    int pid = 0;
    int trackId = 0;
    float hp = 0.0f;
    int pullType = 0;
    int dropId = 0;
    int jewels6 = 0;
    int jewels7 = 0;
    int jewels8 = 0;
    int score = 0;
    int hpBars = 0;
    float startX = 0.0f;
    float startY = 0.0f;
    float startTime = 0.0f;
    float exitX = 0.0f;
    float exitY = 0.0f;
    float exitTime = 0.0f;
    bool started = false;
    int trackRepeat = 0;
    int bLoop = 0;
    // Per wave, per shot: barrage id, wait in seconds before the shot, attack value.
    SharedList<std::vector<int>> waveBarrages;
    SharedList<std::vector<float>> waveDelays;
    SharedList<std::vector<float>> waveAttacks;
    SharedList<std::string> anins;
    SharedList<int> reinforcementIds;
    std::string tkid2;
    std::string btA2;
    std::string Anin2;
};

// Entries owned by whoever holds the list: a stage group or the fleet table.
using PassInfoList = std::vector<std::unique_ptr<PassInfo>>;
