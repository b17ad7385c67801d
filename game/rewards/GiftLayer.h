#pragma once

#include "BannerWhileOpen.h"
#include "PlaneEventDelegate.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

// The gift screen: timed online gifts, new-player and VIP packs, with the top bar.
class GiftLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    static GiftLayer* create();
    bool init() override;

    // Redraws the top bar's gold figure.
    void updateGoldSprite();
    void closeAllLayer(engine::Node* node) override;

  private:
    GiftLayer() = default;

    engine::Sprite* goldNode = nullptr;
    BannerWhileOpen bannerWhileOpen;
};
