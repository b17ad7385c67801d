/*
 * Moves a node linearly by a delta, measured from an origin that follows outside changes to the
 * position.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& deltaPosition) {
    auto* action = new MoveBy();
    action->initWithDelta(duration, deltaPosition);
    action->autorelease();
    return action;
}

void MoveBy::initWithDelta(float duration, const Vec2& deltaPosition) {
    initWithDuration(duration);
    _positionDelta = deltaPosition;
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(_duration, _positionDelta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    // Starting both equal makes the first update see no outside movement unless something moved
    // the node in between.
    _previousPosition = _startPosition;
}

void MoveBy::update(float time) {
    if (_target == nullptr) {
        return;
    }
    // Whatever else moved the target since the last step moves the path along with it.
    _startPosition += _target->getPosition() - _previousPosition;
    // With a delta of 100 from 0, time 0.5 gives 50. If something then pushes the node to 60, the
    // origin becomes 10 and time 0.6 gives 70.
    const Vec2 position = _startPosition + _positionDelta * time;
    _target->setPosition(position);
    _previousPosition = position;
}

}  // namespace engine
