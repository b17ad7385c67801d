#include "engine/actions/Action.h"

namespace engine {

bool Action::isDone() const {
    return true;
}

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
    ++_runSerial;
}

void Action::stop() {
    _target = nullptr;
    ++_runSerial;
}

void Action::step(float) {}

void Action::update(float) {}

}  // namespace engine
