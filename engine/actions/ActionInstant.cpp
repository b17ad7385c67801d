/*
 * Finishes in a single advance and hands the whole dt back.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

double ActionInstant::advance(double dt) {
    // Set before update: a call-back that restarts this action clears it again, and the restart
    // stands.
    _done = true;
    update(1.0f);
    return dt;
}

}  // namespace engine
