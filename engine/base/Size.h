/*
 * A width and height pair with componentwise arithmetic. Conversions to and from Vec2 are
 * explicit, so a point is not silently taken for an extent.
 */
#pragma once

#include "engine/base/Vec2.h"

namespace engine {

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    explicit Size(const Vec2& v) : width(v.x), height(v.y) {}

    void setSize(float w, float h) {
        width = w;
        height = h;
    }

    Size operator+(const Size& other) const {
        return Size(width + other.width, height + other.height);
    }
    // Nothing is clamped: (2, 3) minus (5, 1) gives (-3, 2).
    Size operator-(const Size& other) const {
        return Size(width - other.width, height - other.height);
    }
    Size operator*(float factor) const { return Size(width * factor, height * factor); }
    // Expects a non-zero divisor; zero turns the fields into infinities or NaN.
    Size operator/(float divisor) const { return Size(width / divisor, height / divisor); }
    // Exact comparison; a NaN field makes a size unequal even to itself.
    bool operator==(const Size& other) const {
        return width == other.width && height == other.height;
    }
    bool operator!=(const Size& other) const { return !(*this == other); }
    bool equals(const Size& other) const { return *this == other; }
    explicit operator Vec2() const { return Vec2(width, height); }

    static const Size ZERO;
};

}  // namespace engine
