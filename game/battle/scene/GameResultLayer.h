#pragma once

#include "engine/scene/Layer.h"

// The result dialog of a battle: stars, score count-up, drops, records and the gold payout.
class GameResultLayer : public engine::Layer {
  public:
    static GameResultLayer* create(int stage, int stars, int jewelCount1, int jewelCount2,
                                   int jewelCount3, int score, int bonusPercent, int chestCount);

    using engine::Layer::init;
    bool init(int stage, int stars, int jewelCount1, int jewelCount2, int jewelCount3, int score,
              int bonusPercent, int chestCount);

  protected:
    GameResultLayer() = default;
};
