#pragma once

#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"

namespace engine {
class RefCounted;
class Sprite;
}  // namespace engine

// The upgrade screen's frame layer: dialog frame, background, top effect, top bar and body.
class PlaneUpgradeLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    static constexpr int kReturnTag = 20;
    static constexpr int kShopTag = 21;

    // Builds the whole screen, autoreleased; the caller adds it.
    static PlaneUpgradeLayer* createScene();
    bool init() override;

    // Redraws the top bar's gold figure.
    void updateGoldSprite();
    void closeAllLayer(engine::Node* node) override;
    void addUI();
    void addGlobalMenu();
    void addButton();
    void addXinshou1();
    // Handler for the return and shop tags, which no button of the screen carries.
    void callback1(engine::RefCounted* sender);

    engine::Sprite* goldNode = nullptr;

  private:
    // Tells the start page that the plane may have changed.
    static void refreshStartPage();
};
