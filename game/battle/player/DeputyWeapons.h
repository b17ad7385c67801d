#pragma once

#include "Equipment.h"

// The side weapon: it has no visual of its own and fires from the body's.
class DeputyWeapons : public Equipment {
  public:
    static DeputyWeapons* create();

    // The position of the body's visual; the origin while the piece is not on a fighter.
    engine::Vec2 getShootPoint() override;

  protected:
    DeputyWeapons() = default;
};
