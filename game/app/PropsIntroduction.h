#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

// The in-battle page that explains the pickups. The battle's guide pauses the battle layer and
// adds this page over it; the first touch that ends closes the page and resumes the battle layer
// with everything under it.
class PropsIntroduction : public engine::Layer {
  public:
    static constexpr int kRowCount = 5;

    // Null when the layer cannot be initialised.
    static PropsIntroduction* create();

    bool init() override;
    // Takes every touch, so nothing under the page is touched.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  protected:
    PropsIntroduction() = default;

  private:
    void addRow(int row);

    // Owned by the event dispatcher, which drops it with the page.
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
};
