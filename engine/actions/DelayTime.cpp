/*
 * The base class does the waiting by counting elapsed time, so update is empty and a clone needs
 * only the duration.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(_duration);
}

void DelayTime::update(float) {}

}  // namespace engine
