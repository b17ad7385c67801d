#include "engine/base/Color3B.h"

#include "engine/base/Color4B.h"
#include "engine/base/Color4F.h"

namespace engine {

namespace {
uint8_t toByte(float component) {
    const float clamped = component < 0.0f ? 0.0f : (component > 1.0f ? 1.0f : component);
    return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
}
}  // namespace

Color3B::Color3B(const Color4B& color) : r(color.r), g(color.g), b(color.b) {}

Color3B::Color3B(const Color4F& color)
    : r(toByte(color.r)), g(toByte(color.g)), b(toByte(color.b)) {}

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
