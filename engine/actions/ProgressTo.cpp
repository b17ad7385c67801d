/*
 * Blends a progress timer's percentage from the value read at the start to a stored end value.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* action = new ProgressTo();
    action->initWithDuration(duration);
    action->to_ = percent;
    action->autorelease();
    return action;
}

ProgressTo* ProgressTo::clone() const {
    return create(_duration, to_);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Another kind of node leaves from_ unchanged, which has no effect because update skips such a
    // node too. A restart reads the percentage afresh.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) {
        from_ = timer->getPercentage();
    }
}

void ProgressTo::update(float time) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) {
        timer->setPercentage(from_ + (to_ - from_) * time);
    }
}

}  // namespace engine
