/*
 * Turns float colours into bytes and defines the named colours, all of them opaque.
 */
#include "engine/base/Color4B.h"

#include "engine/base/Color4F.h"

namespace engine {

namespace {
uint8_t toByte(float component) {
    const float clamped = component < 0.0f ? 0.0f : (component > 1.0f ? 1.0f : component);
    // The cast truncates, so adding 0.5 rounds to the nearest byte: 0.65 gives 165.75, then
    // 166.25, then 166. Clamping first matters because casting a float outside the byte's range is
    // undefined.
    return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
}
}  // namespace

Color4B::Color4B(const Color4F& color)
    : r(toByte(color.r)), g(toByte(color.g)), b(toByte(color.b)), a(toByte(color.a)) {}

const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::YELLOW(255, 255, 0, 255);
const Color4B Color4B::BLUE(0, 0, 255, 255);
const Color4B Color4B::GREEN(0, 255, 0, 255);
const Color4B Color4B::RED(255, 0, 0, 255);
const Color4B Color4B::MAGENTA(255, 0, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const Color4B Color4B::ORANGE(255, 127, 0, 255);
const Color4B Color4B::GRAY(166, 166, 166, 255);

}  // namespace engine
