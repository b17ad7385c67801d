#pragma once

// Stage scripts and fleets: static members of MyUtil.
class MyUtilStages {
  public:
};
