#pragma once

#include "rapidjson/fwd.h"

// A warning-line missile that a stage launches across the screen.
class MissileInfo {
  public:
    // Reads one row of the missile table.
    static MissileInfo fromRow(const rapidjson::Value& row);

    int mid = 0;
    // The line of a vertical missile (directions 1 and 2); 888 stands for the player's x.
    float x = 0.0f;
    // The line of a horizontal missile (directions 3 and 4); 888 stands for the player's y.
    float y = 0.0f;
    // Seconds from the line's appearance to the launch.
    float dytime = 0.0f;
    // 1 up from below, 2 down from above, 3 left from the right edge, 4 right from the left edge.
    int direction = 0;
    // 2: the line follows the player's plane until the launch.
    int type = 0;
    float sp = 0.0f;
    float att = 0.0f;
};
