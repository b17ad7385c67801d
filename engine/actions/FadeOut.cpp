/*
 * Configures a FadeTo with 0 as its end opacity, so cloning needs just the duration.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithOpacity(duration, 0);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const {
    return FadeOut::create(_duration);
}

}  // namespace engine
