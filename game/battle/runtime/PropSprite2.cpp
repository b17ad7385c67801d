/*
 * Makes and re-arms jewels that show a single sprite. The kind picks the frame once, at creation,
 * so a jewel has to go back to the pool of its own kind; createPropWithData then renews only
 * place, motion and flags.
 */
#include "game/battle/runtime/PropSprite2.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/scene/Sprite.h"
#include "game/app/FrameSprite.h"
#include "game/battle/runtime/PooledNode.h"
#include "game/battle/runtime/UnitRandom.h"

namespace {

constexpr float kSpinSeconds = 1.3f;

const char* frameOfKind(PropType kind) {
    switch (kind) {
        case PROP_JEWEL_SMALL:
            return "prop_zs1_1.png";
        case PROP_JEWEL_MIDDLE:
            return "prop_zs2_1.png";
        default:
            // Any kind other than small and middle gets the large jewel's frame.
            return "prop_zs3_1.png";
    }
}

}  // namespace

PropSprite2* PropSprite2::createFreePropByType(PropType kind) {
    auto* jewel = new PropSprite2();
    if (!jewel->init()) {
        jewel->release();
        return nullptr;
    }
    jewel->propType = kind;
    jewel->sprite = FrameSprite::orEmpty(frameOfKind(kind));
    jewel->sprite->setScale(0.8f);
    jewel->addChild(jewel->sprite);
    jewel->autorelease();
    return jewel;
}

PropSprite2* PropSprite2::createPropWithData(engine::Vec2 position, PropSprite2* jewel,
                                             bool boosted, int n) {
    jewel->attracted = false;
    jewel->collected = false;
    jewel->setPosition(position);
    jewel->vx = 0;
    // Gravity and the fall limit are restored on each drop, because resetForReuse leaves them
    // alone.
    jewel->gravity = 0.4f;
    jewel->maxFallSpeed = 13;
    jewel->dropIndex = n;
    const float spin = unitRandom() > 0.5 ? -360.0f : 360.0f;
    // The old spin has to end first, or two endless rotations would add up on the sprite.
    jewel->sprite->stopAllActions();
    jewel->sprite->runAction(
        engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, spin)));
    double rise = unitRandom() * 8 + 4;
    if (boosted) {
        // For batch 5 a draw of 0.5 gives 8, and the boost adds 1 for a launch speed of 9.
        rise += n * 0.2;
    }
    jewel->vy = static_cast<float>(rise);
    return jewel;
}

void PropSprite2::resetForReuse() {
    resetPooledNode(this);
    setScale(1);
    vx = 0;
    vy = 0;
    attracted = false;
    collected = false;
    dropIndex = 0;
}
