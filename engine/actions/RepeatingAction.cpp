/*
 * Runs an inner action pass after pass for the counted and endless repeats. A start resets the
 * pass state, runPasses starts the inner action when needed, and stop ends a pass still under way.
 */
#include "engine/actions/RepeatingAction.h"

namespace engine {

void RepeatingAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _passesDone = 0;
    _innerStarted = false;
}

void RepeatingAction::stop() {
    if (_innerStarted) {
        _innerStarted = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

bool RepeatingAction::runPasses(double dt, unsigned int passes, double& leftover) {
    // Kept to notice a stop or restart made by a call-back, after which the pass state belongs to
    // another run.
    const unsigned int serial = getRunSerial();
    double remaining = dt;
    while (passes == kEndless || _passesDone < passes) {
        if (!_innerStarted) {
            _innerStarted = true;
            _inner->startWithTarget(_target);
        }
        const double passLeftover = _inner->advance(remaining);
        if (getRunSerial() != serial || !_inner->isDone()) {
            return false;
        }
        // Cleared before the inner stop, so a call-back that stops this action from there does not
        // stop the inner one twice.
        _innerStarted = false;
        if (passes != kEndless) {
            ++_passesDone;
        }
        _inner->stop();
        if (getRunSerial() != serial || (passes == kEndless && _inner->getDuration() <= kEpsilon)) {
            return false;
        }
        remaining = passLeftover;
    }
    leftover = remaining;
    return true;
}

}  // namespace engine
