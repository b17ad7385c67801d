/*
 * Shows a missile as a child armature, turned once at creation for its direction. The hit box is
 * later built from that same child, found again by its tag.
 */
#include "game/battle/runtime/EnemyMissile.h"

#include "engine/armature/Armature.h"

namespace {

// The armature's image points down at rotation 0.
float rotationOfDirection(int direction) {
    switch (direction) {
        case 1:
            return -180;
        case 3:
            return 90;
        case 4:
            return -90;
        default:
            return 0;
    }
}

}  // namespace

EnemyMissile::~EnemyMissile() = default;

EnemyMissile* EnemyMissile::createWithDi(int direction) {
    auto* missile = new EnemyMissile();
    // A missile that fails to start is released here, since it has not yet been handed to the
    // autorelease pool.
    if (!missile->initWithDirection(direction)) {
        missile->release();
        return nullptr;
    }
    missile->autorelease();
    return missile;
}

bool EnemyMissile::initWithDirection(int direction) {
    if (!initNode()) {
        return false;
    }
    engine::Armature* shown = engine::Armature::create("missile_a");
    shown->getAnimation()->play("anin1_3");
    shown->setTag(kArmatureTag);
    addChild(shown);
    armature = shown;
    shown->setRotation(rotationOfDirection(direction));
    return true;
}

engine::Rect EnemyMissile::getCollsionRect() {
    engine::Node* shown = getChildByTag(kArmatureTag);
    if (shown == nullptr) {
        return engine::Rect(getPosition().x, getPosition().y, 0, 0);
    }
    engine::Rect box = shown->getBoundingBox();
    // The child's box lies in the missile's own space, so adding the position brings it into the
    // parent's; the missile's own rotation does not enter.
    box.origin += getPosition();
    return box;
}
