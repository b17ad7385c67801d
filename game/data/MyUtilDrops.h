#pragma once

// Drop tables: static members of MyUtil.
class MyUtilDrops {
  public:
};
