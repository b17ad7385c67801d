#pragma once

#include <map>

#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Sprite;
}  // namespace engine

class BackPackTableView;

// The backpack window's body: the three tabs of package types, the item table and the gold value
// of the items chosen for sale.
class BackPackShowLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    // Null when the layer cannot be initialised.
    static BackPackShowLayer* create();

    bool init() override;
    // A tap on a tab that is not the current one switches the table to its package type.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Recomputes the total over every tab; the total row shows only above 0.
    void updateShow() override;

    // Belongs to this layer; swallows the tab taps it takes.
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    // By tab index, 0 to 2 from the left; each tab's tag is the package type it lists.
    std::map<int, engine::Sprite*> tabs;
    std::map<int, engine::Label*> tabLabels;
    BackPackTableView* table = nullptr;
    engine::Sprite* currentTab = nullptr;
    engine::Label* currentTabLabel = nullptr;
    int total = 0;
    engine::Label* totalCaption = nullptr;
    engine::Sprite* currencyIcon = nullptr;
    engine::Label* totalLabel = nullptr;

  protected:
    BackPackShowLayer() = default;

  private:
    void addTabs();
    void addTotalRow();
    void showTotalRow(bool shown);
    void showTab(engine::Sprite* tab, engine::Label* label, bool current);
};
