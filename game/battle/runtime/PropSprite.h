#pragma once

#include "PropType.h"
#include "engine/scene/Node.h"

namespace engine {
class Armature;
}

// The animated pickup of the power-ups, the chest and the animated jewels; pooled per battle.
class PropSprite : public engine::Node {
  public:
    // A pooled node: the armature "prop_1" at scale 0.8, everything else zero.
    static PropSprite* createFreeProp();

    PropType propType{};
    engine::Armature* armature = nullptr;
    float vx = 0;
    float vy = 0;
    bool attracted = false;

    // Back to the state of a new pickup for the next user: stopped (no spin left over), scale 1,
    // not attracted.
    void resetForReuse();

  protected:
    PropSprite() = default;
};
