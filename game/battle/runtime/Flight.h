#pragma once

#include <cmath>

#include "engine/base/Vec2.h"

// The geometry shared by the shots' flights. Rotations are degrees clockwise with 0 pointing up.
namespace flight {

constexpr float kDegreesPerRadian = 57.29578f;

// The unit vector a node of the rotation faces: (sin r, cos r).
inline engine::Vec2 heading(float rotation) {
    const float radians = rotation / kDegreesPerRadian;
    return engine::Vec2(std::sin(radians), std::cos(radians));
}

// The rotation whose heading is the vector.
inline float facing(const engine::Vec2& direction) {
    return 90 - std::atan2(direction.y, direction.x) * kDegreesPerRadian;
}

// Seconds to cover the amount at the rate; no time at all for a rate that is not positive, so
// that a shot without speed ends its leg at once instead of dividing by zero.
inline float secondsFor(float amount, float rate) {
    return rate > 0 ? amount / rate : 0;
}

}  // namespace flight
