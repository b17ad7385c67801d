#pragma once

#include <map>
#include <vector>

#include "game/rewards/GiftDataModel.h"

class DicBuy;
class DicReward;

// The rewards of a gift offer: filled from a table record for its icons and taps, and read back
// into the lists a claim credits.
namespace GiftRewards {

// The id that stands for a random item or skill, drawn when the reward is claimed.
constexpr int kRandomId = 9999;

// Appends gold, then the items and then the skills by ascending id. An item or skill id that the
// tables lack is skipped in both lists.
void fill(GiftDataModel& model, int gold, const std::map<int, int>& items,
          const std::map<int, int>& skills);
void fill(GiftDataModel& model, const DicReward& source);
void fill(GiftDataModel& model, const DicBuy& source);
// Empties both reward lists.
void empty(GiftDataModel& model);

// What a claim credits, three parallel lists; a random id is drawn here.
struct Claim {
    std::vector<int> ids;
    std::vector<int> kinds;
    std::vector<int> counts;
};
// Rewards of an unknown marker are left out.
Claim claimOf(const GiftDataModel::RewardParams& rewards);

}  // namespace GiftRewards
