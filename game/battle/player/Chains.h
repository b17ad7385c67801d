#pragma once

#include "engine/scene/Node.h"

// The catch skill's chain between the player's plane and an enemy it holds.
class Chains : public engine::Node {
  public:
    static Chains* create();

  protected:
    Chains() = default;
};
