#pragma once

#include "engine/base/Rect.h"
#include "game/battle/runtime/Bullet.h"

// The guided missile that follows a warning line across the screen: a shot showing the armature
// "missile_a", turned for the side it enters from. The battle scene places and flies it.
class EnemyMissile : public Bullet {
  public:
    static constexpr int kArmatureTag = 2;

    // Direction 1 flies up, 2 down, 3 left, 4 right; any other keeps the armature unturned.
    static EnemyMissile* createWithDi(int direction);

    ~EnemyMissile() override;

    bool initWithDirection(int direction);
    // The armature's bounding box moved by the missile's position.
    engine::Rect getCollsionRect();
    engine::Vec2 getVecByRotation(float radians) const { return Bullet::getVecByRotation(radians); }

    engine::Node* armature = nullptr;

  protected:
    EnemyMissile() = default;
};
