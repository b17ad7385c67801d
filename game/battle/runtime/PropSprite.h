#pragma once

#include "engine/scene/Node.h"
#include "game/battle/runtime/PoolList.h"
#include "game/battle/runtime/PropType.h"

namespace engine {
class Armature;
}

// The animated pickup of the power-ups, the chest and the animated jewels; pooled per battle.
class PropSprite : public engine::Node, public PoolMember {
  public:
    // A pooled node: the armature "prop_1" at scale 0.8, everything else zero.
    static PropSprite* createFreeProp();
    // Sets a pooled pickup up for a drop at the point: new drift, the kind's movement and, for the
    // jewel kinds, a rise that grows with the batch number when boosted.
    static PropSprite* createPropWithData(engine::Vec2 position, PropType kind, PropSprite* pickup,
                                          bool boosted, int n);

    PropType propType{};
    engine::Armature* armature = nullptr;
    float vx = 0;
    float vy = 0;
    bool attracted = false;
    // Touched by the fighter and applied; it waits to go back to the pool.
    bool taken = false;
    // The drop's batch number; the attracted jewel kinds fly slower the higher it is.
    int dropIndex = 0;

    // Back to the state of a new pickup for the next user: stopped (no spin left over), scale 1,
    // not attracted, not taken.
    void resetForReuse();

  protected:
    PropSprite() = default;
};
