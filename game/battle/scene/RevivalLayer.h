#pragma once

#include "engine/scene/Node.h"
#include "game/app/PlaneEventDelegate.h"

// The revive dialog over the paused battle: spend one of the player's revives and fight on, or
// give up. Without a battle layer both buttons only close the dialog.
class RevivalLayer : public engine::Node, public PlaneEventDelegate {
  public:
    static constexpr int kFrameHeight = 3;

    // Null when the node cannot be initialised.
    static RevivalLayer* create();
    bool init() override;

    // Give up: the battle's failure dialog.
    void clickLeftBtn() override;
    // Revive, when a revive is left to spend.
    void clickRightBtn() override;

  protected:
    RevivalLayer() = default;
};
