/*
 * Blends a node's opacity linearly between a value read at the start and a stored end value.
 */
#include "engine/actions/FadeTo.h"

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithOpacity(duration, opacity);
    action->autorelease();
    return action;
}

void FadeTo::initWithOpacity(float duration, uint8_t opacity) {
    initWithDuration(duration);
    _toOpacity = opacity;
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(_duration, _toOpacity);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start rather than at creation, so a restarted fade begins from the opacity the
    // node has then.
    _fromOpacity = target->getOpacity();
}

void FadeTo::update(float time) {
    if (_target == nullptr) {
        return;
    }
    // Float arithmetic keeps the fraction until the cast drops it: 255 to 0 at time 0.5 gives
    // 127.5, set as 127.
    const float opacity = _fromOpacity + (static_cast<float>(_toOpacity) - _fromOpacity) * time;
    _target->setOpacity(static_cast<uint8_t>(opacity));
}

}  // namespace engine
