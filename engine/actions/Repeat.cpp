#include "engine/actions/Repeat.h"

#include <algorithm>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (action == nullptr) {
        return nullptr;
    }
    auto* repeat = new Repeat();
    repeat->_inner = action;
    repeat->_times = times;
    repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
    repeat->autorelease();
    return repeat;
}

Repeat* Repeat::clone() const {
    return Repeat::create(_inner->clone(), _times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _count = 0;
    _innerStarted = false;
}

void Repeat::stop() {
    if (_innerStarted) {
        _innerStarted = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

double Repeat::advance(double dt) {
    _elapsed += dt;
    const unsigned int serial = getRunSerial();
    double remaining = dt;
    while (_count < _times) {
        if (!_innerStarted) {
            _innerStarted = true;
            _inner->startWithTarget(_target);
        }
        const double leftover = _inner->advance(remaining);
        if (getRunSerial() != serial || !_inner->isDone()) {
            return 0.0;
        }
        _innerStarted = false;
        ++_count;
        _inner->stop();
        if (getRunSerial() != serial) {
            return 0.0;
        }
        remaining = leftover;
    }
    _done = true;
    return remaining;
}

void Repeat::update(float time) {
    const double delta = static_cast<double>(time) * _duration - _elapsed;
    if (!_done && (delta > 0.0 || time >= 1.0f)) {
        advance(std::max(delta, 0.0));
    }
}

}  // namespace engine
