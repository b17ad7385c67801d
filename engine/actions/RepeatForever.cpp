/*
 * Drives the shared pass loop without a count, so it has no end of its own.
 */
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
    return RepeatForever::create(getInnerAction()->clone());
}

// With kEndless, runPasses does not return true, so there is no left-over time to hand on and
// _done is not set.
double RepeatForever::advance(double dt) {
    _elapsed += dt;
    double leftover = 0.0;
    runPasses(dt, kEndless, leftover);
    return 0.0;
}

}  // namespace engine
