/*
 * Routes a step into advance and drops the left-over time it returns.
 */
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

void FiniteTimeAction::step(float dt) {
    advance(dt);
}

}  // namespace engine
