#pragma once

#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"

// The backpack's sale confirmation: selling removes the selected items from the bag, saves it and
// credits their value in gold.
class TextInfo : public engine::Layer, public PlaneEventDelegate {
  public:
    // Null when the layer cannot be initialised.
    static TextInfo* create();

    // Cancels: nothing is sold.
    void clickLeftBtn() override;
    // Sells, tells the owner and closes.
    void clickRightBtn() override;
    bool init() override;

    // Not owned; set by the opener right after creation and told after a sale.
    PlaneEventDelegate* owner = nullptr;

  protected:
    TextInfo() = default;
};
