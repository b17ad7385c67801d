/*
 * Holds a colour as three bytes without alpha, white by default.
 */
#pragma once

#include <cstdint>

namespace engine {

// Only declared, because Color4B.h includes this header and including it back would form a cycle.
struct Color4B;
struct Color4F;

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    // Explicit, so that alpha is not lost in a silent conversion.
    explicit Color3B(const Color4B& color);
    explicit Color3B(const Color4F& color);

    bool operator==(const Color3B& other) const {
        return r == other.r && g == other.g && b == other.b;
    }
    bool operator!=(const Color3B& other) const { return !(*this == other); }

    // Defined in the .cpp, since the type is still incomplete here.
    static const Color3B WHITE;
    static const Color3B YELLOW;
    static const Color3B BLUE;
    static const Color3B GREEN;
    static const Color3B RED;
    static const Color3B MAGENTA;
    static const Color3B BLACK;
    static const Color3B ORANGE;
    static const Color3B GRAY;
};

}  // namespace engine
