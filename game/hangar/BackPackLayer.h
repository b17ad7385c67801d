#pragma once

#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"

class BackPackShowLayer;
class PlaneUpgradeBGLayer;

// The backpack window: the bag in three tabs, and a sell mode in which the items chosen by their
// check boxes are sold for gold after a confirmation.
class BackPackLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    // The sale confirmation while it is open.
    static constexpr int kConfirmationTag = 1;

    // Null when the layer cannot be initialised.
    static BackPackLayer* create();

    // The frame's close button.
    void closeAllLayer(engine::Node* node) override;
    // Enters sell mode, unless the bag is empty.
    void clickBigBtn() override;
    // Leaves sell mode and clears every selection.
    void clickLeftBtn() override;
    // Asks to confirm the sale of the selected items, unless a confirmation is already open.
    void clickRightBtn() override;
    // After a sale: the rows are read again, still with their check boxes.
    void updateShow() override;
    bool init() override;

    // Children of this window.
    PlaneUpgradeBGLayer* frame = nullptr;
    BackPackShowLayer* body = nullptr;

  protected:
    BackPackLayer() = default;

  private:
    void showSellMode(bool on);
};
