#pragma once

#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "game/app/BannerWhileOpen.h"
#include "game/app/PlaneEventDelegate.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

// The settings window: switches for the music and the sound effects, which save at once, and the
// frame's big button to the quit confirmation. The banner ad shows while the window exists.
class NoticeShowLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    static constexpr int kMusicSwitchTag = 520;
    static constexpr int kEffectSwitchTag = 521;
    static constexpr const char* kSwitchOnFrame = "lbxz_2.png";
    static constexpr const char* kSwitchOffFrame = "lbxz_1.png";
    static constexpr int kFrameZOrder = 5;
    static constexpr int kSettingsPageZOrder = 10;
    static constexpr int kExitDialogZOrder = 20;

    // Null when the window cannot be built.
    static NoticeShowLayer* create();

    bool init() override;
    void initData();

    // The frame's close button: closes the window.
    void closeAllLayer(engine::Node* node) override;
    virtual engine::Node* getNode1() { return node1; }
    virtual void setNode1(engine::Node* node) { node1 = node; }
    virtual engine::Node* getNode2() { return node2; }
    virtual void setNode2(engine::Node* node) { node2 = node; }
    virtual engine::Node* getNode3() { return node3; }
    virtual void setNode3(engine::Node* node) { node3 = node; }
    // The frame's big button: opens the quit confirmation unless one is open already.
    void clickBigBtn() override;

  protected:
    NoticeShowLayer() = default;

  private:
    void addSwitch(bool on, float y, int tag);
    // Flips the switch under the touch; false when no switch is under it.
    bool onSwitchTouched(engine::Touch* touch);

    // Pages; not owned. The window offers no tabs and shows only the settings page (node3); the
    // other two stay unset unless an owner supplies them.
    engine::Node* node1 = nullptr;
    engine::Node* node2 = nullptr;
    engine::Node* node3 = nullptr;
    // Music first, then effects.
    engine::RefVector<engine::Sprite> switches;
    // The switches answer touches only once the window is built.
    bool active = false;
    BannerWhileOpen bannerWhileOpen;
};
