#pragma once

#include <vector>

#include "PlaneEventDelegate.h"
#include "engine/scene/Layer.h"

// The in-battle plane chooser of the hard stages: the owned planes, their states and packs.
class ChoosePlaneLayer : public engine::Layer {
  public:
    static ChoosePlaneLayer* createWithParam(std::vector<int> states, PlaneEventDelegate* delegate);
    bool initWithParam(std::vector<int> states, PlaneEventDelegate* delegate);
    // New plane states: the icons and the selection are rebuilt.
    void refreshPlaneIcon(std::vector<int> states);

  protected:
    ChoosePlaneLayer() = default;
};
