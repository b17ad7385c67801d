#pragma once

#include <string>

#include "rapidjson/fwd.h"

// A particle effect: its definition file, scale and the half extents of its hit box.
class ParticleModel {
  public:
    // Reads one row of the particle table.
    static ParticleModel fromRow(const rapidjson::Value& row);

    int id = 0;
    // File name under "animation/particle/".
    std::string info;
    float ratio = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};
