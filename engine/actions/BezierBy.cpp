/*
 * Evaluates the curve as an offset from the start and places the target there. Between updates it
 * watches for movement made by others and shifts its start by it, so that several moves add up.
 */
#include "engine/actions/BezierBy.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {

float bezierAt(float a, float b, float c, float d, float t) {
    const float u = 1.0f - t;
    // The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy();
    action->initWithConfig(duration, config);
    action->autorelease();
    return action;
}

void BezierBy::initWithConfig(float duration, const BezierConfig& config) {
    initWithDuration(duration);
    _config = config;
}

BezierBy* BezierBy::clone() const {
    return BezierBy::create(_duration, _config);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _previousPosition = _startPosition;
}

void BezierBy::update(float time) {
    if (_target == nullptr) {
        return;
    }
    const float x = bezierAt(0.0f, _config.controlPoint_1.x, _config.controlPoint_2.x,
                             _config.endPosition.x, time);
    const float y = bezierAt(0.0f, _config.controlPoint_1.y, _config.controlPoint_2.y,
                             _config.endPosition.y, time);
    // If something else moved the target 5 to the right since the last update, the start shifts by
    // 5 as well, and that movement is kept, not overwritten.
    _startPosition += _target->getPosition() - _previousPosition;
    const Vec2 position = _startPosition + Vec2(x, y);
    _target->setPosition(position);
    _previousPosition = position;
}

}  // namespace engine
