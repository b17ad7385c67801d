#pragma once

#include <string>

// One pre-run buff of the endless mode; `type` is interpreted by the endless battle.
struct EndlessBuff {
    // The settings key of the buff bought in the endless entry and held for the next run.
    static constexpr const char* kHeldKey = "buffer";

    int id = 0;
    int type = 0;
    int num = 0;
    std::string info;
};
