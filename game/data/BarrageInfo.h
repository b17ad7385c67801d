#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "rapidjson/fwd.h"

// One firing pattern: the shots of a volley (offset, direction, bullet and delay each), how many
// volleys one launch fires and how fast. The per-shot lists run in parallel, one entry per shot.
// Records are shared by every caller and never copied; the lists belong to the record.
class BarrageInfo {
  public:
    // Reads one row of a barrage file.
    static BarrageInfo fromRow(const rapidjson::Value& row);

    int barrageid = 0;
    // Exactly one point: the origin of the pattern, stored as the file gives it.
    std::unique_ptr<std::vector<engine::Vec2>> basePoints;
    int z = 0;
    std::unique_ptr<std::vector<float>> delays;
    int barType = 0;
    std::vector<float> barParams;
    // Per shot, its y negated from the file's downward y.
    std::unique_ptr<std::vector<engine::Vec2>> offsets;
    // Per shot, in degrees, negated from the file.
    std::unique_ptr<std::vector<float>> angles;
    std::unique_ptr<std::vector<int>> bulletIds;
    float interval = 0.0f;
    int count = 0;
    float speed = 0.0f;
    // Muzzle movements ("0" for none) and muzzle particles (0 for none).
    std::unique_ptr<std::vector<std::string>> effectNames;
    std::unique_ptr<std::vector<int>> effectParticles;
    // Type 7 only, per shot: (new heading in degrees, length of the first leg).
    std::vector<engine::Vec2> turns;
};
