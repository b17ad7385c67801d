/*
 * Reshapes linear time for a wrapped action so that it rises fast and then flattens out.
 */
#include "engine/actions/EaseExponentialOut.h"

#include <cmath>

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    if (action == nullptr) {
        return nullptr;
    }
    auto* ease = new EaseExponentialOut();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

EaseExponentialOut* EaseExponentialOut::clone() const {
    return EaseExponentialOut::create(_inner->clone());
}

float EaseExponentialOut::ease(float time) const {
    return time == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * time);
}

}  // namespace engine
