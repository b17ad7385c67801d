/*
 * Holds a colour as four floats, transparent black by default. Components are not clamped here;
 * that happens on conversion to Color4B.
 */
#pragma once

#include "engine/base/Color3B.h"
#include "engine/base/Color4B.h"

namespace engine {

struct Color4F {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Opaque unless an alpha is given.
    explicit Color4F(const Color3B& color, float alpha = 1.0f);
    explicit Color4F(const Color4B& color);

    bool operator==(const Color4F& other) const {
        // Compares exactly, without tolerance: Color4B::GRAY converted to floats has 166 / 255,
        // about 0.651, and so differs from GRAY's 0.65.
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Color4F& other) const { return !(*this == other); }

    static const Color4F WHITE;
    static const Color4F YELLOW;
    static const Color4F BLUE;
    static const Color4F GREEN;
    static const Color4F RED;
    static const Color4F MAGENTA;
    static const Color4F BLACK;
    static const Color4F ORANGE;
    static const Color4F GRAY;
};

}  // namespace engine
