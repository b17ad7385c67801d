#pragma once

// Stage backgrounds: static members of MyUtil.
class MyUtilBackgrounds {
  public:
};
