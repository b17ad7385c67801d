/*
 * Runs a counted number of passes through the shared runPasses and reports the time that remains
 * after the last.
 */
#include "engine/actions/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (action == nullptr) {
        return nullptr;
    }
    auto* repeat = new Repeat();
    repeat->_inner = action;
    repeat->_times = times;
    // Three passes of 0.5 seconds give a duration of 1.5.
    repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
    repeat->autorelease();
    return repeat;
}

Repeat* Repeat::clone() const {
    return Repeat::create(_inner->clone(), _times);
}

double Repeat::advance(double dt) {
    _elapsed += dt;
    double leftover = 0.0;
    // With a count of 0 no pass runs: the action is done at once and all of dt is left over.
    if (!runPasses(dt, _times, leftover)) {
        return 0.0;
    }
    _done = true;
    return leftover;
}

void Repeat::update(float time) {
    advanceToTime(time);
}

}  // namespace engine
