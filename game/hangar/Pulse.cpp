/*
 * Builds both pulses from steps to absolute scales, so they bring a node back to scale 1, whatever
 * scale it had before.
 */
#include "game/hangar/Pulse.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"

namespace Pulse {

engine::Action* beckon() {
    // One beat takes 0.15 + 0.25 + 0.1 = 0.5 seconds.
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.15f, 1.15f), engine::ScaleTo::create(0.25f, 0.9f),
        engine::ScaleTo::create(0.1f, 1), nullptr));
}

engine::Action* swell() {
    return engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.25f),
                                    engine::ScaleTo::create(0.1f, 1), nullptr);
}

}  // namespace Pulse
