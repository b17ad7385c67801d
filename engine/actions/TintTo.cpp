/*
 * Blends a node's colour channel by channel from the colour it had at the start to a fixed goal;
 * startWithTarget must come before update, which blends from the colour captured there.
 */
#include "engine/actions/TintTo.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {

// The difference is a float and may be negative: 200 to 100 at 0.25 gives 175. Any fraction is cut
// off.
uint8_t mix(uint8_t from, uint8_t to, float time) {
    return static_cast<uint8_t>(from + (static_cast<float>(to) - from) * time);
}

}  // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->_to = color;
    action->autorelease();
    return action;
}

TintTo* TintTo::clone() const {
    return TintTo::create(_duration, _to);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float time) {
    if (_target == nullptr) {
        return;
    }
    _target->setColor(
        Color3B(mix(_from.r, _to.r, time), mix(_from.g, _to.g, time), mix(_from.b, _to.b, time)));
}

}  // namespace engine
