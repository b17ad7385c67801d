/*
 * Derives visibility from time alone and restores the saved visibility on stop.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, int blinks) {
    auto* action = new Blink();
    action->initWithDuration(duration);
    action->_times = blinks;
    action->autorelease();
    return action;
}

Blink* Blink::clone() const {
    return Blink::create(_duration, _times);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::stop() {
    // Before the base stop, which clears the target.
    if (_target != nullptr) {
        _target->setVisible(_originalVisible);
    }
    ActionInterval::stop();
}

void Blink::update(float time) {
    if (_target == nullptr || _times <= 0) {
        return;
    }
    const float slice = 1.0f / static_cast<float>(_times);
    // Each slice is hidden first, then shown: with 2 blinks a slice is 0.5, so time 0.1 hides and
    // 0.3 shows.
    _target->setVisible(std::fmod(time, slice) > slice / 2.0f);
}

}  // namespace engine
