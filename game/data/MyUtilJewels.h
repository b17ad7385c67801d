#pragma once

// Jewel formations: static members of MyUtil.
class MyUtilJewels {
  public:
};
