/*
 * Runs its children in order within one advance loop, passing on the time each finished child
 * leaves over. _current and _currentStarted say which child is due and whether it needs stopping.
 */
#include "engine/actions/Sequence.h"

namespace engine {

Sequence* Sequence::clone() const {
    return cloneComposite();
}

void Sequence::setUpFromActions() {
    float duration = 0.0f;
    for (FiniteTimeAction* action : _actions) {
        duration += action->getDuration();
    }
    initWithDuration(duration);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // After the last child _current equals the number of actions, so the bound must be checked
    // before looking one up.
    if (_currentStarted && _current < _actions.size()) {
        _currentStarted = false;
        _actions.at(_current)->stop();
    }
    ActionInterval::stop();
}

double Sequence::advance(double dt) {
    _elapsed += dt;
    const unsigned int serial = getRunSerial();
    double remaining = dt;
    while (_current < _actions.size()) {
        FiniteTimeAction* child = _actions.at(_current);
        if (!_currentStarted) {
            // Set before the start call, so a stop made during it still reaches the child.
            _currentStarted = true;
            child->startWithTarget(_target);
        }
        const double leftover = child->advance(remaining);
        // A call-back of the child may have stopped or restarted this sequence.
        if (getRunSerial() != serial || !child->isDone()) {
            return 0.0;
        }
        // Moving on before the child's stop keeps a call-back that stops the sequence from
        // stopping the same child twice.
        _currentStarted = false;
        ++_current;
        child->stop();
        if (getRunSerial() != serial) {
            return 0.0;
        }
        remaining = leftover;
    }
    // An empty sequence gets here at once and returns all of dt.
    _done = true;
    return remaining;
}

void Sequence::update(float time) {
    advanceToTime(time);
}

}  // namespace engine
