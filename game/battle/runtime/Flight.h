#pragma once

#include <cmath>

#include "engine/base/Vec2.h"

// The geometry shared by the shots' flights. Rotations are degrees clockwise with 0 pointing up.
namespace flight {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegreesPerRadian = 57.29578f;
// Degrees to radians as the battle computes them, in single precision.
constexpr float kRadiansPerDegree = 0.017453292f;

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

// The direction of an angle a in radians: (s / tan a, s) with s = 1 for 0 < a < pi and -1
// otherwise; (0, s) at +-pi/2, (1, 0) at 0 and (-1, 0) at pi. Unnormalised: its vertical part is
// +-1 except on the horizontal axis.
inline engine::Vec2 directionOfAngle(float a) {
    if (a == kPi) {
        return engine::Vec2(-1, 0);
    }
    if (a == 0) {
        return engine::Vec2(1, 0);
    }
    const float sign = a > 0 && a < kPi ? 1.0f : -1.0f;
    if (std::fabs(std::fabs(a) - kPi / 2) < 1e-6f) {
        return engine::Vec2(0, sign);
    }
    return engine::Vec2(sign / std::tan(a), sign);
}

}  // namespace flight
