#pragma once

#include <vector>

// The three active super-skill slots as the skill-state save holds them: a skill id, empty or
// locked.
namespace SkillSlots {

constexpr int kCount = 3;
constexpr int kEmpty = 0;
constexpr int kLocked = -1;

// The stored slots, always three: a damaged save's missing slots read as empty.
std::vector<int> read();

}  // namespace SkillSlots
