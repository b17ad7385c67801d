#pragma once

// Stage properties: static members of MyUtil.
class MyUtilStageProperties {
  public:
};
