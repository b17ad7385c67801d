#include "PropSprite.h"

#include "PooledNode.h"

#include "engine/armature/Armature.h"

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

void PropSprite::resetForReuse() {
    resetPooledNode(this);
    setScale(1);
    armature->setRotation(0);
    armature->setScale(0.8f);
    vx = 0;
    vy = 0;
    attracted = false;
}
