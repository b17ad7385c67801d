#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/base/Clock.h"

// The battle's random fractions: rand() scaled by 2^-31, in [0, 1). Seeded by the host like every
// other pick, so a seed replays a battle.
inline double unitRandom() {
    return static_cast<double>(std::rand()) / 2147483648.0;
}

// Reseeds rand() from the whole seconds of the engine's clock, so that picks differ from launch to
// launch on a phone. The headless host fixes that clock, so a run still replays.
inline void reseedRandomFromClock() {
    const auto seconds = static_cast<int64_t>(std::floor(engine::Clock::now()));
    std::srand(static_cast<unsigned>(seconds));
}
