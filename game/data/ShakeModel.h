#pragma once

#include "rapidjson/fwd.h"

// A screen shake of the battle layer.
class ShakeModel {
  public:
    // Reads one row of the shake table.
    static ShakeModel fromRow(const rapidjson::Value& row);

    int id = 0;
    // Seconds.
    float time = 0.0f;
    // The battle shakes with three times this strength.
    int range = 0;
};
