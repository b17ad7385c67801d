#include "engine/actions/ScaleBy.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleBy();
    action->initWithScale(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

ScaleBy* ScaleBy::clone() const {
    return ScaleBy::create(_duration, _endScaleX, _endScaleY);
}

void ScaleBy::startWithTarget(Node* target) {
    // The factors are kept in the end scales; the deltas follow from the start.
    ScaleTo::startWithTarget(target);
    _deltaX = _startScaleX * _endScaleX - _startScaleX;
    _deltaY = _startScaleY * _endScaleY - _startScaleY;
}

}  // namespace engine
