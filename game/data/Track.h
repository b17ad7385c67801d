#pragma once

#include <memory>
#include <vector>

#include "engine/base/Vec2.h"
#include "rapidjson/fwd.h"

// The flight path of an enemy: per step a relative move, its time, the heading it turns to and the
// pause after it. The four lists run in parallel and belong to the record, which is never copied.
class Track {
  public:
    // Reads one row of the track table.
    static Track fromRow(const rapidjson::Value& row);

    int trackid = 0;
    // y negated from the file's downward y.
    std::unique_ptr<std::vector<engine::Vec2>> points;
    // Seconds.
    std::unique_ptr<std::vector<float>> times;
    // Degrees.
    std::unique_ptr<std::vector<float>> angles;
    // Seconds.
    std::unique_ptr<std::vector<float>> waits;
};
