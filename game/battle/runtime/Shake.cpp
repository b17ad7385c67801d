/*
 * Moves a node at random about a remembered position for as long as the action runs, then restores
 * it.
 */
#include "game/battle/runtime/Shake.h"

#include <cstdlib>

#include "engine/scene/Node.h"

namespace {

// Uniform in [-strength, strength) from the C library generator the battle replays with.
float jolt(float strength) {
    // Dividing by RAND_MAX plus one, in double, keeps the unit below 1; 0.75 at strength 4 gives
    // 2.
    const double unit = static_cast<double>(std::rand()) / (static_cast<double>(RAND_MAX) + 1.0);
    return static_cast<float>((unit * 2.0 - 1.0) * strength);
}

}  // namespace

Shake* Shake::create(float duration, float strength) {
    auto* shake = new Shake();
    shake->initWithDuration(duration);
    shake->strength = strength;
    shake->autorelease();
    return shake;
}

Shake* Shake::clone() const {
    return Shake::create(_duration, strength);
}

void Shake::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    startPosition = target->getPosition();
}

void Shake::update(float) {
    if (_target != nullptr) {
        // Offsets start from the stored position, so they do not add up, and other moves of the
        // target are overwritten.
        _target->setPosition(startPosition + engine::Vec2(jolt(strength), jolt(strength)));
    }
}

void Shake::stop() {
    if (_target != nullptr) {
        // Restored before the base class's stop, while the target is still at hand.
        _target->setPosition(startPosition);
    }
    engine::ActionInterval::stop();
}
