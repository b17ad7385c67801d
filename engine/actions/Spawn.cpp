/*
 * Runs its children side by side on the same dt and is done when none is still running. _running
 * marks the children that are started and not yet stopped.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::clone() const {
    return cloneComposite();
}

void Spawn::setUpFromActions() {
    float duration = 0.0f;
    for (FiniteTimeAction* action : _actions) {
        duration = std::max(duration, action->getDuration());
    }
    // One flag per child; the loops index both lists together, so their sizes must match.
    _running.assign(_actions.size(), false);
    initWithDuration(duration);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned int serial = getRunSerial();
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        _running[i] = true;
        _actions.at(i)->startWithTarget(target);
        // A child's start may have stopped or restarted the spawn, so going on would start
        // children for a run that is over.
        if (getRunSerial() != serial) {
            return;
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_running[i]) {
            _running[i] = false;
            _actions.at(i)->stop();
        }
    }
    ActionInterval::stop();
}

double Spawn::advance(double dt) {
    _elapsed += dt;
    const unsigned int serial = getRunSerial();
    bool allDone = true;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (!_running[i]) {
            continue;
        }
        FiniteTimeAction* child = _actions.at(i);
        // The child's left-over time is ignored, since the spawn works out its own from the
        // longest duration.
        child->advance(dt);
        if (getRunSerial() != serial) {
            return 0.0;
        }
        if (!child->isDone()) {
            allDone = false;
            continue;
        }
        // Cleared before the stop call, so a nested stop of the spawn skips this child.
        _running[i] = false;
        child->stop();
        if (getRunSerial() != serial) {
            return 0.0;
        }
    }
    if (!allDone) {
        return 0.0;
    }
    _done = true;
    // With children of 1 and 2 seconds and 2.5 elapsed, 0.5 is left over; the lower bound keeps
    // the result from going negative.
    return std::max(0.0, _elapsed - _duration);
}

void Spawn::update(float time) {
    advanceToTime(time);
}

}  // namespace engine
