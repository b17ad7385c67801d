/*
 * Keeps an action's targets and run serial; the default advance finishes at once and returns the
 * whole step unused.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
    ++_runSerial;
}

void Action::stop() {
    _target = nullptr;
    ++_runSerial;
}

double Action::advance(double dt) {
    _done = true;
    return dt;
}

void Action::update(float) {}

}  // namespace engine
