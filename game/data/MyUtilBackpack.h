#pragma once

// Backpack file: static members of MyUtil.
class MyUtilBackpack {
  public:
};
