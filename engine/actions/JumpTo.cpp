/*
 * Reuses the JumpBy motion with a delta worked out from a stored end position.
 */
#include "engine/actions/JumpTo.h"

#include "engine/scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo();
    // The delta stays zero until the start, when the target's position is known.
    action->initWithJump(duration, Vec2::ZERO, height, jumps);
    action->_endPosition = position;
    action->autorelease();
    return action;
}

JumpTo* JumpTo::clone() const {
    return JumpTo::create(_duration, _endPosition, _height, _jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Recomputed on a restart: a target already at the end position gets a zero delta and hops on
    // the spot.
    _delta = _endPosition - target->getPosition();
}

}  // namespace engine
