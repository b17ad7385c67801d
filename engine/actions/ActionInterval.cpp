/*
 * Turns frame steps into a time from 0 to 1 for update and reports the time left over at the end.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    _duration = std::max(duration, 0.0f);
    _elapsed = 0.0;
    _done = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _done = false;
}

double ActionInterval::advance(double dt) {
    _elapsed += dt;
    // A zero duration is done on its first step, so the division below is not reached.
    _done = _elapsed >= _duration - kEpsilon;
    update(_done ? 1.0f : static_cast<float>(_elapsed / _duration));
    return _done ? std::max(0.0, _elapsed - _duration) : 0.0;
}

void ActionInterval::advanceToTime(float time) {
    const double delta = static_cast<double>(time) * _duration - _elapsed;
    // At time 1 a zero delta still advances, so that a zero-length action can finish.
    if (!_done && (delta > 0.0 || time >= 1.0f)) {
        advance(std::max(delta, 0.0));
    }
}

}  // namespace engine
