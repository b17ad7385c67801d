#pragma once

#include <vector>

#include "game/data/AchievementModel.h"

// Achievements: static members of MyUtil. Nothing is cached: every call reads the definitions
// ("dic_honor.json") and the progress ("tb_honor.json") afresh.
class MyUtilAchievements {
  public:
    // Every chain that has a current tier, in display order.
    static std::vector<AchievementModel> getAchievementVector();
    // Every progress row, joined to its current tier where there is one, in display order.
    static std::vector<AchievementModel> getAchievementVector2();
    // Adds the value to the chain's counter (type 6 keeps the higher of the two) and saves.
    static void addAchievementValueByType(int type, int value);
    static void saveAchievementModel(std::vector<AchievementModel> records);
    // Number of tiers of the chain.
    static int getAchievementCountByType(int type);
};
