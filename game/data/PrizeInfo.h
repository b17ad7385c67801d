#pragma once

#include "engine/scene/Node.h"

// One prize of the lottery wheel; a node only to be reference-counted.
class PrizeInfo final : public engine::Node {
  public:
    static PrizeInfo* create();
    ~PrizeInfo() override;

    int id = 0;
    // Grade 1 to 5, 5 the best.
    int ztype = 0;
    int type = 0;
    int pid = 0;
    int num = 0;

  private:
    PrizeInfo() = default;
};
