#pragma once

#include <string>

#include "engine/scene/Node.h"

// One day of the sign-in calendar; a node only to be reference-counted.
class SingPrizeInfo final : public engine::Node {
  public:
    static SingPrizeInfo* create();
    ~SingPrizeInfo() override;

    int id = 0;
    int type = 0;
    int pid = 0;
    int num = 0;
    // Sprite-frame name of the day's picture.
    std::string img;

  private:
    SingPrizeInfo() = default;
};
