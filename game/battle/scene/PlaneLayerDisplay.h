#pragma once

#include "PlaneLayer.h"

// The try-out battle of a single fighter: it cannot be hit and never ends by itself.
class PlaneLayerDisplay : public PlaneLayer {
  public:
    static PlaneLayerDisplay* createPlaneLayerDisplay(int fid);
    bool initWithFid(int fid);

  protected:
    PlaneLayerDisplay() = default;
};
