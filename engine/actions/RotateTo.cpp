/*
 * Turns a node to an end angle, with the start and turn worked out separately for its two rotation
 * skews when the action starts.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// From 350 to 10 the difference is -340, which becomes a turn of 20 and ends at 370, the same
// direction as 10. A difference of exactly 180 either way is kept.
void shortestTurn(float current, float end, float& start, float& diff) {
    start = std::fmod(current, 360.0f);
    diff = end - start;
    if (diff > 180.0f) {
        diff -= 360.0f;
    }
    if (diff < -180.0f) {
        diff += 360.0f;
    }
}

}  // namespace

RotateTo* RotateTo::create(float duration, float angle) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->_endAngle = angle;
    action->autorelease();
    return action;
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(_duration, _endAngle);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shortestTurn(target->getRotationSkewX(), _endAngle, _startAngleX, _diffAngleX);
    shortestTurn(target->getRotationSkewY(), _endAngle, _startAngleY, _diffAngleY);
}

void RotateTo::update(float time) {
    if (_target == nullptr) {
        return;
    }
    // Skews that differ need their own paths: 0 and 180 turning to 90 go by 90 and -90 and meet
    // there.
    if (_startAngleX == _startAngleY && _diffAngleX == _diffAngleY) {
        _target->setRotation(_startAngleX + _diffAngleX * time);
    } else {
        _target->setRotationSkewX(_startAngleX + _diffAngleX * time);
        _target->setRotationSkewY(_startAngleY + _diffAngleY * time);
    }
}

}  // namespace engine
