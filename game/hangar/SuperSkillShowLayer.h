#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace engine

// The super-skill page's body: the skill table, the caption and the three slot icons, centre,
// left and right. While slot 3 is locked its icon shows the lock and opens the pack that opens it.
class SuperSkillShowLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    // Autoreleased; null when the layer cannot be built.
    static SuperSkillShowLayer* create();

    bool init() override;
    // Redraws the slot icons from the stored slots; the lock picture stays on a locked slot 3.
    void updateShow() override;
    // Part of the page's interface; the body has nothing of its own to load.
    void updateData();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::Sprite* slotIcon2 = nullptr;
    engine::Sprite* slotIcon1 = nullptr;
    engine::Sprite* slotIcon3 = nullptr;
    engine::Sprite* slotBox2 = nullptr;
    engine::Sprite* slotBox1 = nullptr;
    engine::Sprite* slotBox3 = nullptr;
    // Slots not locked when the body was built; the pack that opens slot 3 adds one.
    int openSlotCount = 0;

  protected:
    SuperSkillShowLayer() = default;

  private:
    // The icon of slot 1, 2 or 3.
    engine::Sprite* slotIcon(int slot) const;
    // The picture of each slot's skill on its icon; the slots are three.
    void showSkillPictures(const std::vector<int>& slots);
    // A slot frame at `position` with its empty icon on top; `box` and `icon` receive them.
    void addSlot(const engine::Vec2& position, engine::Sprite*& box, engine::Sprite*& icon);
};
