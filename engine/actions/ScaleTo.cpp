/*
 * Scales a node linearly on x and y. The start turns the end scales into deltas, and update works
 * from the start scales and deltas alone.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithScale(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

void ScaleTo::initWithScale(float duration, float scaleX, float scaleY) {
    initWithDuration(duration);
    _endScaleX = scaleX;
    _endScaleY = scaleY;
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(_duration, _endScaleX, _endScaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
    // ScaleBy calls this start and then replaces the deltas, so update must not read the end
    // scales, which hold factors there.
    _deltaX = _endScaleX - _startScaleX;
    _deltaY = _endScaleY - _startScaleY;
}

void ScaleTo::update(float time) {
    if (_target == nullptr) {
        return;
    }
    // From 2 to 3 the delta is 1, so time 0.5 sets 2.5.
    _target->setScaleX(_startScaleX + _deltaX * time);
    _target->setScaleY(_startScaleY + _deltaY * time);
}

}  // namespace engine
