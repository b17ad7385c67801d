#pragma once

// Pack catalogue: static members of MyUtil.
class MyUtilPacks {
  public:
};
