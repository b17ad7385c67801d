#pragma once

// Player profile and gold: static members of MyUtil.
class MyUtilProfile {
  public:
};
