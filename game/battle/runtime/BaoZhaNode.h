#pragma once

#include "engine/scene/Node.h"
#include "game/battle/runtime/PoolList.h"

namespace engine {
class Armature;
}

// The pooled explosion: a node showing the armature "bomb_tx_a", whose callers play a movement.
class BaoZhaNode : public engine::Node, public PoolMember {
  public:
    static BaoZhaNode* create();

    engine::Armature* getArmature() const { return armature; }

    // Set by the battle scene once this blast has hurt the player's plane; cleared on every take.
    bool hitMarker = false;
    // Written by the life-missile blast before the node enters the blast list.
    int damageDivisor = 0;

    // Back to the state of a new explosion for the next user: stopped, no movement handler,
    // scale 1, marker cleared.
    void resetForReuse();

  protected:
    BaoZhaNode() = default;

  private:
    engine::Armature* armature = nullptr;
};
