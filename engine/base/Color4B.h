/*
 * Holds a colour as four bytes, alpha last. The default is transparent black, unlike Color3B,
 * which starts out white.
 */
#pragma once

#include <cstdint>

#include "engine/base/Color3B.h"

namespace engine {

// Only declared, because Color4F.h includes this header.
struct Color4F;

struct Color4B {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Alpha has no default here, so widening a Color3B means choosing one.
    Color4B(const Color3B& color, uint8_t alpha) : r(color.r), g(color.g), b(color.b), a(alpha) {}
    // Explicit, since rounding to bytes and clamping lose detail.
    explicit Color4B(const Color4F& color);

    bool operator==(const Color4B& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Color4B& other) const { return !(*this == other); }

    static const Color4B WHITE;
    static const Color4B YELLOW;
    static const Color4B BLUE;
    static const Color4B GREEN;
    static const Color4B RED;
    static const Color4B MAGENTA;
    static const Color4B BLACK;
    static const Color4B ORANGE;
    static const Color4B GRAY;
};

}  // namespace engine
