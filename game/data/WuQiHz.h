#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rapidjson/fwd.h"

// One form of one boss part: where the part sits, how it turns, and its waves of fire. A copy
// shares the three wave lists with the record it was copied from.
class WuQiHz {
  public:
    WuQiHz() = default;
    WuQiHz(const WuQiHz&) = default;
    WuQiHz& operator=(const WuQiHz&) = default;

    // Fills the weapon fields from one row of the boss weapon file.
    void fillWeapon(const rapidjson::Value& row);

    int wpid = 0;
    // The part's attacked priority in this form.
    int priority = 0;
    // The part's hit points, in percent of those the boss hands to its parts.
    int hpPercent = 0;
    // Offset from the boss's centre; y negated from the file's downward y.
    float x = 0.0f;
    float y = 0.0f;
    // The part is drawn at 100 times this order among the boss's children.
    int layer = 0;
    // 1: the part's armature is mirrored.
    int flip = 0;
    // Seconds between the starts of successive waves.
    float fireInterval = 0.0f;
    // Particle left where the part is finally destroyed; 0 for none.
    int fires = 0;
    std::string awp;
    std::string a1;
    std::string a2;
    // 0 no rotation, -1 forever.
    int rotateTimes = 0;
    std::vector<float> rotateDurations;
    std::vector<int> rotateAngles;
    // Per wave, per shot. A form whose weapon was not found keeps these empty and fires nothing.
    std::shared_ptr<std::vector<std::vector<int>>> waveBarrageIds =
        std::make_shared<std::vector<std::vector<int>>>();
    std::shared_ptr<std::vector<std::vector<float>>> waveDelays =
        std::make_shared<std::vector<std::vector<float>>>();
    std::shared_ptr<std::vector<std::vector<float>>> waveAttacks =
        std::make_shared<std::vector<std::vector<float>>>();
};
