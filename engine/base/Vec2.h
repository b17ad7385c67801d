/*
 * A pair of floats with component-wise arithmetic, exact and tolerant comparison, and plane
 * geometry. The plain operators return a new value and leave both operands alone, while set,
 * normalize and the compound assignments change the object in place.
 */
#pragma once

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    void set(float xValue, float yValue) {
        x = xValue;
        y = yValue;
    }

    Vec2 operator+(const Vec2& other) const { return Vec2(x + other.x, y + other.y); }
    Vec2 operator-(const Vec2& other) const { return Vec2(x - other.x, y - other.y); }
    Vec2 operator-() const { return Vec2(-x, -y); }
    Vec2 operator*(float factor) const { return Vec2(x * factor, y * factor); }
    // The divisor must not be zero: it goes into both divisions unchecked.
    Vec2 operator/(float divisor) const { return Vec2(x / divisor, y / divisor); }
    Vec2& operator+=(const Vec2& other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    Vec2& operator*=(float factor) {
        x *= factor;
        y *= factor;
        return *this;
    }
    // Exact comparison: results that differ in the last bit are unequal, and a vector holding NaN
    // is not even equal to itself.
    bool operator==(const Vec2& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Vec2& other) const { return !(*this == other); }

    bool equals(const Vec2& other) const { return *this == other; }
    bool fuzzyEquals(const Vec2& other, float variance) const;
    float length() const;
    // Saves the square root when only comparing: (3, 4) gives 25, to be held against a squared
    // limit such as 5 * 5.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& other) const;
    float distanceSquared(const Vec2& other) const;
    float dot(const Vec2& other) const { return x * other.x + y * other.y; }
    // Swapping the operands flips the sign: (1, 0) with (0, 1) gives 1, the other way round -1.
    // Parallel vectors give 0.
    float cross(const Vec2& other) const { return x * other.y - y * other.x; }
    void normalize();
    Vec2 getNormalized() const;
    // Angle in radians of this vector from the x axis, counter-clockwise.
    float getAngle() const;
    // Signed angle in radians from this vector to the other.
    float getAngle(const Vec2& other) const;
    Vec2 getMidpoint(const Vec2& other) const { return Vec2((x + other.x) / 2, (y + other.y) / 2); }
    // alpha is not clamped: from (0, 0) to (8, 4), 0.25 gives (2, 1) and 1.5 overshoots to (12,
    // 6).
    Vec2 lerp(const Vec2& target, float alpha) const {
        return *this * (1.0f - alpha) + target * alpha;
    }
    Vec2 rotateByAngle(const Vec2& pivot, float radians) const;
    static Vec2 forAngle(float radians);

    // Only declared here, because Vec2 is still incomplete inside its own body and can't be
    // initialised there.
    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

inline Vec2 operator*(float factor, const Vec2& v) {
    return v * factor;
}

}  // namespace engine
