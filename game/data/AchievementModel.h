#pragma once

#include <string>
#include <vector>

// One achievement chain: its progress row joined to the definition of its current tier.
struct AchievementModel {
    int id = 0;
    int type = 0;
    int target = 0;
    std::string name;
    std::string info;
    int gold = 0;
    std::vector<int> pid;
    std::vector<int> num1;
    std::vector<int> sid;
    std::vector<int> num2;
    int num = 0;
    int show = 0;
    // 0 open, 1 its last tier claimed.
    int state = 0;

    // num * 100 / target, truncated and capped at 100; a target of 0 is reached at once (100).
    int progressPercent() const;
};
