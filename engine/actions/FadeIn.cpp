/*
 * Configures a FadeTo with 255 as its end opacity, so cloning needs just the duration.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithOpacity(duration, 255);
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const {
    return FadeIn::create(_duration);
}

}  // namespace engine
