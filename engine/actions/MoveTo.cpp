/*
 * Reuses the MoveBy motion with a delta worked out from a stored end position.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->_endPosition = position;
    action->autorelease();
    return action;
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(_duration, _endPosition);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must be set before the first update; a clone carries the end position, so it works out its
    // own delta.
    _positionDelta = _endPosition - target->getPosition();
}

}  // namespace engine
