#pragma once

#include <cstdlib>

// The battle's random fractions: rand() scaled by 2^-31, in [0, 1). Seeded by the host like every
// other pick, so a seed replays a battle.
inline double unitRandom() {
    return static_cast<double>(std::rand()) / 2147483648.0;
}
