#pragma once

#include "BannerWhileOpen.h"
#include "PlaneEventDelegate.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

// The achievements window, with the shared top bar.
class AchievementLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    // Shows the banner ad while the window exists.
    AchievementLayer() = default;
    bool init() override;

    // Redraws the top bar's gold figure.
    void updateGoldSprite();
    void closeAllLayer(engine::Node* node) override;

    engine::Sprite* goldDigits = nullptr;

  private:
    BannerWhileOpen bannerWhileOpen;
};
