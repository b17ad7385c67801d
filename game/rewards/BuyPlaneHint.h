#pragma once

#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"

// A pop-up recommending the plane pack of the plane kept in "buyPlaneId": a tap anywhere closes
// it and opens that pack's offer on the start page. Its frame has no buttons.
class BuyPlaneHint : public engine::Layer, public PlaneEventDelegate {
  public:
    BuyPlaneHint() = default;

    bool init() override;

  private:
    void tapped();
};
