#pragma once

#include "engine/scene/Layer.h"

// The revive dialog: spend a revive and fight on, or give up.
class RevivalLayer : public engine::Layer {
  public:
    static RevivalLayer* create();
    bool init() override;

  protected:
    RevivalLayer() = default;
};
