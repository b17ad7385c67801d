/*
 * Passes start and stop on to the inner action but drives it through update with bent time, so its
 * advance is not called here.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

void ActionEase::initWithAction(ActionInterval* action) {
    initWithDuration(action->getDuration());
    _inner = action;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float time) {
    _inner->update(ease(time));
}

}  // namespace engine
