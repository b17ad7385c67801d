#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/PassInfo.h"

// One group of a stage script: a wave of enemies or one phase of the boss fight.
//
// A group owns its entries and its lists. Lists that mix a group's entries with a fleet's (the
// battle's pending spawns) hold plain PassInfo pointers and own nothing. The timeline lists are
// null when the script has none; every other list is always there.
struct StageModel {
    template <typename T>
    using List = std::unique_ptr<std::vector<T>>;

    StageModel() = default;
    StageModel(const StageModel&) = delete;
    StageModel& operator=(const StageModel&) = delete;

    // A fly-by or a boss seen from above: the backdrop shows the stage's boss, made from the
    // script's last group, and lists no enemies of its own.
    bool isBossBackdrop() const { return kind == 2 || kind == 3; }
    // The group brings bosses into the fight: its boss name and level are theirs.
    bool isBossFight() const { return kind == 1 || (kind >= 4 && kind <= 6); }
    // The group makes a boss at the battle's start (the escaping and returning kinds do not).
    bool makesBoss() const {
        return kind > 0 && kind != 5 && kind != 6 && entries && !entries->empty();
    }

    int stage = 0;
    float delay = 0.0f;
    int dType = 0;
    int kind = 0;
    std::string bossText;
    int bossLevel = 0;
    int bossOutType = 0;
    float fleetDelay = 0.0f;
    float gmInterval = 0.0f;
    int gmCount = 0;
    int bossWeaponSet = 0;
    List<int> gmIds;
    List<int> fleetIds;
    std::unique_ptr<PassInfoList> entries;
    List<float> speedTimes;
    List<float> speeds;
    List<float> shakeTimes;
    List<int> shakeIds;
};

// A stage script's groups in play order. Whoever holds the list owns the whole script: deleting
// it frees every group and entry the reader made, and nothing of the fleet table.
using StageList = std::vector<std::unique_ptr<StageModel>>;
