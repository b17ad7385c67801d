/*
 * Moves a node along a straight line with parabolic hops added to y. The start records the node's
 * position, and each update first shifts that origin by any outside movement since the last one.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& deltaPosition, float height, int jumps) {
    auto* action = new JumpBy();
    action->initWithJump(duration, deltaPosition, height, jumps);
    action->autorelease();
    return action;
}

void JumpBy::initWithJump(float duration, const Vec2& deltaPosition, float height, int jumps) {
    initWithDuration(duration);
    _delta = deltaPosition;
    _height = height;
    _jumps = jumps;
}

JumpBy* JumpBy::clone() const {
    return JumpBy::create(_duration, _delta, _height, _jumps);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _previousPosition = _startPosition;
}

void JumpBy::update(float time) {
    if (_target == nullptr) {
        return;
    }
    // The fraction runs from 0 to 1 within each hop, and 4f(1 - f) peaks at 1 halfway. With 2
    // jumps and height 100, time 0.25 gives fraction 0.5 and hop 100; time 1 gives 0, so the node
    // lands exactly on the delta.
    const float fraction = std::fmod(time * static_cast<float>(_jumps), 1.0f);
    const float hop = _height * 4.0f * fraction * (1.0f - fraction);
    _startPosition += _target->getPosition() - _previousPosition;
    const Vec2 position = _startPosition + Vec2(_delta.x * time, _delta.y * time + hop);
    _target->setPosition(position);
    _previousPosition = position;
}

}  // namespace engine
