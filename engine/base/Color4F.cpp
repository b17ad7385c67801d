/*
 * Maps byte colours to floats by dividing by 255, and defines the named colours.
 */
#include "engine/base/Color4F.h"

namespace engine {

// Alpha is already a float and is stored as given, neither scaled nor clamped.
Color4F::Color4F(const Color3B& color, float alpha)
    : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(alpha) {}

// Converting back restores each byte: 127 gives about 0.498, and Color4B rounds that to 127.
Color4F::Color4F(const Color4B& color)
    : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(color.a / 255.0f) {}

const Color4F Color4F::WHITE(1.0f, 1.0f, 1.0f, 1.0f);
const Color4F Color4F::YELLOW(1.0f, 1.0f, 0.0f, 1.0f);
const Color4F Color4F::BLUE(0.0f, 0.0f, 1.0f, 1.0f);
const Color4F Color4F::GREEN(0.0f, 1.0f, 0.0f, 1.0f);
const Color4F Color4F::RED(1.0f, 0.0f, 0.0f, 1.0f);
const Color4F Color4F::MAGENTA(1.0f, 0.0f, 1.0f, 1.0f);
const Color4F Color4F::BLACK(0.0f, 0.0f, 0.0f, 1.0f);
const Color4F Color4F::ORANGE(1.0f, 0.5f, 0.0f, 1.0f);
const Color4F Color4F::GRAY(0.65f, 0.65f, 0.65f, 1.0f);

}  // namespace engine
