/*
 * Turns a node by adding a share of one angle to both rotation skews read at the start, so a
 * repeated run goes on from where the last one ended.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->_deltaAngle = deltaAngle;
    action->autorelease();
    return action;
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(_duration, _deltaAngle);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startAngleX = target->getRotationSkewX();
    _startAngleY = target->getRotationSkewY();
}

void RotateBy::update(float time) {
    if (_target == nullptr) {
        return;
    }
    // A skewed node (a mirror, say) keeps its skew; a plain one goes through setRotation.
    if (_startAngleX == _startAngleY) {
        _target->setRotation(_startAngleX + _deltaAngle * time);
    } else {
        // Both skews get the same turn, so their difference stays: 0 and 180 turned by 90 become
        // 45 and 225 at time 0.5.
        _target->setRotationSkewX(_startAngleX + _deltaAngle * time);
        _target->setRotationSkewY(_startAngleY + _deltaAngle * time);
    }
}

}  // namespace engine
