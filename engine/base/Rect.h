/*
 * An axis-aligned rectangle stored as an origin and a size. The middle and far edges are computed
 * on each call, so either field can change without further upkeep.
 */
#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : origin(x, y), size(width, height) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    void setRect(float x, float y, float width, float height);
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }

    // Compares floats exactly, so rects that differ only by rounding are unequal.
    bool operator==(const Rect& other) const {
        return origin == other.origin && size == other.size;
    }
    bool operator!=(const Rect& other) const { return !(*this == other); }
    bool equals(const Rect& other) const { return *this == other; }

    // Both tests are inclusive: a point on an edge is inside, rects sharing an edge intersect.
    bool containsPoint(const Vec2& point) const;
    // Expects sizes that are not negative: with a negative width getMaxX falls below getMinX.
    bool intersectsRect(const Rect& other) const;
    // Smallest rect holding both.
    Rect unionWithRect(const Rect& other) const;

    // Defined in Rect.cpp because Rect is still incomplete at this point in its own definition.
    static const Rect ZERO;
};

}  // namespace engine
