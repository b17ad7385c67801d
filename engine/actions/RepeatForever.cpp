#include "engine/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (action == nullptr) {
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    repeat->_inner = action;
    repeat->autorelease();
    return repeat;
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(_inner->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _innerStarted = false;
}

void RepeatForever::stop() {
    if (_innerStarted) {
        _innerStarted = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

double RepeatForever::advance(double dt) {
    _elapsed += dt;
    const unsigned int serial = getRunSerial();
    double remaining = dt;
    while (true) {
        if (!_innerStarted) {
            _innerStarted = true;
            _inner->startWithTarget(_target);
        }
        const double leftover = _inner->advance(remaining);
        if (getRunSerial() != serial || !_inner->isDone()) {
            return 0.0;
        }
        _innerStarted = false;
        _inner->stop();
        // A run that takes no time goes once a frame rather than without end.
        if (getRunSerial() != serial || _inner->getDuration() <= kEpsilon) {
            return 0.0;
        }
        remaining = leftover;
    }
}

}  // namespace engine
