#pragma once

// Owned fighters: static members of MyUtil.
class MyUtilOwnedFighters {
  public:
};
