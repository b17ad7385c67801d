#pragma once

#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"

// The battle's pause dialog, on the one scene over the paused battle: give up (the battle's
// failure dialog), or go on after a countdown that ends in the battle's resume code 1000.
class GamePauseLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    static constexpr int kFrameHeight = 6;

    // Null when the layer cannot be initialised.
    static GamePauseLayer* create();
    bool init() override;

    // Give up.
    void clickLeftBtn() override;
    // Go on: the countdown.
    void clickRightBtn() override;
    // The countdown; the frame's close button calls it too.
    void closeAllLayer(engine::Node* node) override;
    // Kept for the dialog's interface; it does nothing and nothing calls it.
    void initContent();

  protected:
    GamePauseLayer() = default;
};
