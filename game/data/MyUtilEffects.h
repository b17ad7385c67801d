#pragma once

// Missiles, screen shakes and particles: static members of MyUtil.
class MyUtilEffects {
  public:
};
