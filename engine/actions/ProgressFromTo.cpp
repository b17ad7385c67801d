/*
 * Sets a progress timer's percentage by linear blending between two fixed values, without reading
 * the timer's own percentage.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration);
    action->from_ = fromPercentage;
    action->to_ = toPercentage;
    action->autorelease();
    return action;
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(_duration, from_, to_);
}

void ProgressFromTo::update(float time) {
    // The cast gives null for a null target or another kind of node, and the update then does
    // nothing. From 20 to 80, time 0.5 sets 50.
    if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) {
        timer->setPercentage(from_ + (to_ - from_) * time);
    }
}

}  // namespace engine
