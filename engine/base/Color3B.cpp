/*
 * Defines the conversions to a three-byte colour and the named colours.
 */
#include "engine/base/Color3B.h"

#include "engine/base/Color4B.h"
#include "engine/base/Color4F.h"

namespace engine {

// Alpha is dropped, not multiplied in: a half-transparent red stays 255, 0, 0.
Color3B::Color3B(const Color4B& color) : r(color.r), g(color.g), b(color.b) {}

// Rounded and clamped the way a Color4B is.
Color3B::Color3B(const Color4F& color) : Color3B(Color4B(color)) {}

// Constant arguments to a constexpr constructor set these before any dynamic initialisation runs.
const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::YELLOW(255, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::MAGENTA(255, 0, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::ORANGE(255, 127, 0);
const Color3B Color3B::GRAY(166, 166, 166);

}  // namespace engine
