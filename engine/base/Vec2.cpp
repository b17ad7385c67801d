/*
 * Vector maths on lengths, angles and rotation, with the shared constants. Distances go through
 * the difference vector, and angles are in radians. The anchors are fractions of a box whose y
 * grows upwards.
 */
#include "engine/base/Vec2.h"

#include <cmath>

namespace engine {

const Vec2 Vec2::ZERO(0.0f, 0.0f);
const Vec2 Vec2::ONE(1.0f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0.0f, 0.0f);
const Vec2 Vec2::ANCHOR_TOP_LEFT(0.0f, 1.0f);
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT(1.0f, 0.0f);
const Vec2 Vec2::ANCHOR_TOP_RIGHT(1.0f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT(0.0f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT(1.0f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_TOP(0.5f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM(0.5f, 0.0f);

bool Vec2::fuzzyEquals(const Vec2& other, float variance) const {
    // The tolerance applies per axis: with variance 1, (0, 0) matches (1, 1) although they are
    // 1.41 apart.
    return std::fabs(x - other.x) <= variance && std::fabs(y - other.y) <= variance;
}

float Vec2::length() const {
    return std::sqrt(lengthSquared());
}

float Vec2::distance(const Vec2& other) const {
    return (*this - other).length();
}

float Vec2::distanceSquared(const Vec2& other) const {
    return (*this - other).lengthSquared();
}

void Vec2::normalize() {
    const float len = length();
    // A zero vector stays zero; dividing by its length would give NaN.
    if (len > 0.0f) {
        x /= len;
        y /= len;
    }
}

Vec2 Vec2::getNormalized() const {
    Vec2 result(*this);
    result.normalize();
    return result;
}

float Vec2::getAngle() const {
    return std::atan2(y, x);
}

float Vec2::getAngle(const Vec2& other) const {
    // Cross and dot both scale with the two lengths, which cancel in atan2, so neither vector
    // needs normalizing.
    return std::atan2(cross(other), dot(other));
}

Vec2 Vec2::rotateByAngle(const Vec2& pivot, float radians) const {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vec2 offset = *this - pivot;
    // Rotating (2, 1) about (1, 1) by a quarter turn takes the offset (1, 0) to (0, 1), giving (1,
    // 2).
    return pivot + Vec2(offset.x * c - offset.y * s, offset.x * s + offset.y * c);
}

Vec2 Vec2::forAngle(float radians) {
    return Vec2(std::cos(radians), std::sin(radians));
}

}  // namespace engine
