#pragma once

#include "PlaneEventDelegate.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

// The lottery page, with the top bar.
class ShowLotteryLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    bool init() override;

    // Redraws the top bar's gold figure.
    void updateGoldSprite();
    void closeAllLayer(engine::Node* node) override;

    engine::Sprite* goldNode = nullptr;
};
