#pragma once

#include <vector>

// One row of the skill-upgrade table.
struct SkillUpModel {
    std::vector<float> time;
    std::vector<int> number;
    std::vector<int> val;
};
