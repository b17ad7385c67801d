#pragma once

// Reward tables: static members of MyUtil.
class MyUtilRewards {
  public:
};
