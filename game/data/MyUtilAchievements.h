#pragma once

// Achievements: static members of MyUtil.
class MyUtilAchievements {
  public:
};
