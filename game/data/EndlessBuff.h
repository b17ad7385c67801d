#pragma once

#include <string>

// One pre-run buff of the endless mode; `type` is interpreted by the endless battle.
struct EndlessBuff {
    int id = 0;
    int type = 0;
    int num = 0;
    std::string info;
};
