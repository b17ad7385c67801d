#pragma once

#include "Equipment.h"

// The body of the player's fighter; its visual is where the plane is.
class HostPlane : public Equipment {
  public:
    static HostPlane* create();

  protected:
    HostPlane() = default;
};
