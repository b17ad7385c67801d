#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Node;
class RefCounted;
class Sprite;
class Touch;
}  // namespace engine

class StrengthenCell;

// The upgrade screen's body: five level rows, the selected row's cost and attribute panel, and the
// upgrade button that pays gold for one level.
class PlaneUpgradeShowLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    static constexpr int kUpgradeButtonTag = 1;
    static constexpr int kGuidePointerTag = 9012;
    static constexpr int kLevelCap = 20;
    static constexpr int kEruptionId = 500;
    static constexpr int kEruptionLevelCap = 10;

    // Autoreleased; null when the layer cannot be built.
    static PlaneUpgradeShowLayer* create(std::vector<int> fids);
    ~PlaneUpgradeShowLayer() override;

    using engine::Layer::init;
    virtual bool init(std::vector<int> ids);
    // Redraws the attribute panel, the cost and the frame's gold after a level rise.
    void updateShow() override;

    // Redraws the cost digits of the selected row.
    void updateGoldSprite();
    // Rebuilds the attribute panel of the selected row.
    void updateTuBiao();
    // The upgrade button.
    void callback1(engine::RefCounted* sender);
    void addXinshou1();
    // Pays and raises the selected row with no cap or gold check; a piece the save lacks is not
    // paid for.
    void upLevel();
    void updateData();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The highest level of a piece.
    static int levelCap(int fid);

    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    StrengthenCell* selectedCell = nullptr;
    std::vector<StrengthenCell*> cells;
    engine::Node* attrPanel = nullptr;
    std::vector<int> fids;
    engine::Sprite* costNode = nullptr;

  protected:
    PlaneUpgradeShowLayer();

  private:
    static void showSelected(StrengthenCell* cell, bool selected);
    void addUpgradeEffect();
    void addValueSprites(int value, const engine::Vec2& description);
};
