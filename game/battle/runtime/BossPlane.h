#pragma once

#include "EnemyPlane.h"

// A stage's boss: an enemy with its own entrance and phases.
class BossPlane : public EnemyPlane {
  public:
    static BossPlane* create();

  protected:
    BossPlane() = default;
};
