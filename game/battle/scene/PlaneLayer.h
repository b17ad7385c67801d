#pragma once

#include <memory>

#include "PlaneEventDelegate.h"
#include "StageModel.h"
#include "engine/scene/Layer.h"

// The node that hosts one battle: child tag 110 of the one scene. The battle loading screen fills
// `stageData` with the stage's groups and then creates the layer; removing the layer ends the
// battle and frees the script.
class PlaneLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    static constexpr int kBattleTag = 110;

    // The groups of the stage to be played, in play order; null when no stage is loaded.
    static std::unique_ptr<StageList> stageData;

    // Null when the layer cannot be initialised (also without a stage to play).
    static PlaneLayer* create(int stageId, float stagePower);

    using engine::Layer::init;
    virtual bool init(int stageId, float stagePower);

    // Pause or resume the node and every descendant, each child's subtree before the node.
    using engine::Layer::pause;
    using engine::Layer::resume;
    static void pause(engine::Node* node);
    static void resume(engine::Node* node);

    // Stages of 1000 and above let the player choose planes; endless battles use 0.
    int stageId = 0;
    float enemyAtkK = 1.0f;
    int rewardMultiplier = 1;
    float stagePower = 0.0f;

  protected:
    PlaneLayer() = default;
    // Frees the stage script.
    ~PlaneLayer() override;
};
