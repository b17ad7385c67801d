/*
 * Makes pickups once and re-arms them for each drop. createFreeProp builds the node with its
 * armature, createPropWithData gives it a place, kind, velocity and movement, and resetForReuse
 * clears it for the pool. The velocity is only set here, not applied.
 */
#include "game/battle/runtime/PropSprite.h"

#include <string>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/armature/Armature.h"
#include "game/battle/runtime/PooledNode.h"
#include "game/battle/runtime/UnitRandom.h"

namespace {

constexpr float kSpinSeconds = 1.3f;

// The movement that shows the kind; empty for a kind without one.
std::string movementOfKind(PropType kind) {
    switch (kind) {
        case PROP_FIRE_UP:
        case PROP_FULL_FIRE:
        case PROP_SHIELD:
        case PROP_HEAL:
            // The movement carries the kind's number, so PROP_SHIELD, which is 3, plays anin_3.
            return "anin_" + std::to_string(static_cast<int>(kind));
        case PROP_CHEST:
            return "anin_88";
        case PROP_JEWEL_SMALL:
            return "anin_20_1";
        case PROP_JEWEL_MIDDLE:
            return "anin_20_2";
        case PROP_JEWEL_LARGE:
            return "anin_20_3";
    }
    return "";
}

bool isJewel(PropType kind) {
    return kind == PROP_JEWEL_SMALL || kind == PROP_JEWEL_MIDDLE || kind == PROP_JEWEL_LARGE;
}

}  // namespace

PropSprite* PropSprite::createFreeProp() {
    auto* pickup = new PropSprite();
    if (!pickup->init()) {
        pickup->release();
        return nullptr;
    }
    pickup->armature = engine::Armature::create("prop_1");
    pickup->armature->setScale(0.8f);
    pickup->addChild(pickup->armature);
    pickup->autorelease();
    return pickup;
}

PropSprite* PropSprite::createPropWithData(engine::Vec2 position, PropType kind, PropSprite* pickup,
                                           bool boosted, int n) {
    engine::Armature* show = pickup->armature;
    // A jewel's spin from an earlier drop must not carry over to the next kind.
    show->stopAllActions();
    show->setRotation(0);
    show->setScale(0.8f);
    pickup->attracted = false;
    pickup->taken = false;
    pickup->dropIndex = n;
    pickup->setPosition(position);
    pickup->propType = kind;
    // Random draws of 0.5 give a vx of 0 and a vy of -6. These two draws and the spin's are made
    // for each kind, even where a jewel replaces the velocity, so reordering them changes what a
    // given random sequence produces.
    pickup->vx = static_cast<float>(unitRandom() * 6 - 3);
    pickup->vy = static_cast<float>(-(unitRandom() * 6 + 3));
    const float spin = unitRandom() > 0.5 ? -360.0f : 360.0f;
    const std::string movement = movementOfKind(kind);
    // A kind without a movement still gets its place and drift, but the armature's animation is
    // left as it was.
    if (movement.empty()) {
        return pickup;
    }
    show->getAnimation()->play(movement);
    if (isJewel(kind)) {
        pickup->vx = 0;
        double rise = unitRandom() * 8 + 4;
        if (boosted) {
            // For batch 10 a draw of 0.5 gives 8, and the boost adds 2 for a rise of 10.
            rise += n * 0.2;
        }
        pickup->vy = static_cast<float>(rise);
        show->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, spin)));
    }
    return pickup;
}

void PropSprite::resetForReuse() {
    resetPooledNode(this);
    // The shared reset stops the spin but leaves the armature at the angle it had reached, so its
    // rotation is cleared separately. The kind stays until the next drop sets it.
    setScale(1);
    armature->setRotation(0);
    armature->setScale(0.8f);
    vx = 0;
    vy = 0;
    attracted = false;
    taken = false;
    dropIndex = 0;
}
