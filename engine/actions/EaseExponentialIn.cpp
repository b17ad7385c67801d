/*
 * Bends time so that the inner action starts slowly and speeds up towards the end.
 */
#include "engine/actions/EaseExponentialIn.h"

#include <cmath>

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    if (action == nullptr) {
        return nullptr;
    }
    auto* ease = new EaseExponentialIn();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

EaseExponentialIn* EaseExponentialIn::clone() const {
    // The inner action is cloned too, because it holds running state.
    return EaseExponentialIn::create(_inner->clone());
}

float EaseExponentialIn::ease(float time) const {
    // The power alone gives about 0.001 at time 0, hence the special case; at 0.5 it gives
    // 0.03125.
    return time == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (time - 1.0f));
}

}  // namespace engine
