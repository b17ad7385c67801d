#pragma once

#include <string>

// One super skill: the dictionary's record, or a copy carrying the player's level, state and uses.
class SkillModel {
  public:
    int sid = 0;
    std::string icon;
    std::string sname;
    int stype = 0;
    int special = 0;
    int atk = 0;
    // Remaining uses.
    int times = 0;
    std::string anin;
    std::string explain;
    int lv = 1;
    // 0 not available, 1 available, 2 equipped in a slot.
    int state = 0;
};
