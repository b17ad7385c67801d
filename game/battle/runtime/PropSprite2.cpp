#include "PropSprite2.h"

#include "PooledNode.h"

#include "engine/scene/Sprite.h"

namespace {

const char* frameOfKind(PropType kind) {
    switch (kind) {
        case PROP_JEWEL_SMALL:
            return "prop_zs1_1.png";
        case PROP_JEWEL_MIDDLE:
            return "prop_zs2_1.png";
        default:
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
    jewel->sprite = engine::Sprite::createWithSpriteFrameName(frameOfKind(kind));
    if (jewel->sprite == nullptr) {
        jewel->sprite = engine::Sprite::create();
    }
    jewel->sprite->setScale(0.8f);
    jewel->addChild(jewel->sprite);
    jewel->autorelease();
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
