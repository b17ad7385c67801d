#pragma once

#include "engine/scene/Node.h"
#include "game/battle/runtime/PoolList.h"
#include "game/battle/runtime/PropType.h"

namespace engine {
class Sprite;
}

// The plain jewel that enemies scatter; pooled per battle by kind.
class PropSprite2 : public engine::Node, public PoolMember {
  public:
    // A pooled jewel showing its kind's frame at scale 0.8.
    static PropSprite2* createFreePropByType(PropType kind);
    // Sets a pooled jewel up for a drop at the point: a new spin and launch speed; its kind stays.
    static PropSprite2* createPropWithData(engine::Vec2 position, PropSprite2* jewel, bool boosted,
                                           int n);

    PropType propType{};
    engine::Sprite* sprite = nullptr;
    float vx = 0;
    float vy = 0;
    bool attracted = false;
    bool collected = false;
    float gravity = 0.4f;
    float maxFallSpeed = 13;
    int dropIndex = 0;

    // Back to the state of a new jewel of its kind for the next user.
    void resetForReuse();

  protected:
    PropSprite2() = default;
};
