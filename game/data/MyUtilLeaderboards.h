#pragma once

// Leaderboards and player names: static members of MyUtil.
class MyUtilLeaderboards {
  public:
};
