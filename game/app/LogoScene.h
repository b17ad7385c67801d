#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The first screen: the logo animation over its background, the opening sounds and the menu
// music. After the intro, the first touch anywhere moves on to the start-up loading screen on the
// one scene.
class LogoScene : public engine::Layer {
  public:
    // A scene holding the logo layer; without the layer when the layer fails to initialise.
    static engine::Scene* createScene();

    bool init() override;

    // True while a touch may leave the logo.
    bool isReady() const { return ready; }

  protected:
    LogoScene() = default;

  private:
    void onIntroComplete();
    bool onTouch();

    bool ready = false;
};
