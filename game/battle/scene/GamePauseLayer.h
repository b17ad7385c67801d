#pragma once

#include "engine/scene/Layer.h"

// The battle's pause dialog: give up, or go on after a countdown.
class GamePauseLayer : public engine::Layer {
  public:
    static GamePauseLayer* create();
    bool init() override;

  protected:
    GamePauseLayer() = default;
};
