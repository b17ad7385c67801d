#pragma once

#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"

namespace engine {
class Sprite;
}

// The lottery page: a modal frame around the lottery wheel (its child "choujianglayer"), with the
// top bar, whose "+" opens the top-up offer on the page. It closes only while the wheel is ready.
class ShowLotteryLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    ShowLotteryLayer() = default;

    bool init() override;
    void addUI();
    void addGlobalMenu();

    // Redraws the top bar's gold figure.
    void updateGoldSprite();
    // Closes the page, unless a spin or a board refresh runs.
    void closeAllLayer(engine::Node* node) override;
    // Ten draws, the order letting go of the current dialog or not.
    void setShowCharing(bool forgetDialog);

    engine::Sprite* goldNode = nullptr;
};
