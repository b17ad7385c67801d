#pragma once

#include "PlaneEventDelegate.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

// The upgrade screen's frame layer: dialog frame, top bar and body.
class PlaneUpgradeLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    // Builds the whole screen, autoreleased; the caller adds it.
    static PlaneUpgradeLayer* createScene();
    bool init() override;

    // Redraws the top bar's gold figure.
    void updateGoldSprite();
    void closeAllLayer(engine::Node* node) override;

    engine::Sprite* goldNode = nullptr;
};
