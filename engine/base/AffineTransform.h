#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

// x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float aValue, float bValue, float cValue, float dValue, float txValue,
                              float tyValue)
        : a(aValue), b(bValue), c(cValue), d(dValue), tx(txValue), ty(tyValue) {}

    Vec2 apply(const Vec2& point) const;
    // Axis-aligned box around the transformed rect.
    Rect apply(const Rect& rect) const;
    // This transform followed by the other one.
    AffineTransform concat(const AffineTransform& other) const;
    AffineTransform invert() const;
    AffineTransform translate(float x, float y) const;
    AffineTransform scale(float sx, float sy) const;
    // Counter-clockwise, in radians, applied before this transform.
    AffineTransform rotate(float radians) const;
    bool operator==(const AffineTransform& other) const;

    static const AffineTransform IDENTITY;
};

}  // namespace engine
