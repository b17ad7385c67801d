#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// One offer of the gift screen: the timed online gift, a new-player pack or the VIP daily pack.
// Its owner fills it; the cells that show it only point at it.
class GiftDataModel {
  public:
    // Per reward: the icon's role map, plus the claim keys "t", "id" and "count".
    using RewardParams = std::vector<std::map<std::string, std::string>>;
    // Per reward, one pair: kind (1 item, 2 skill) to id.
    using RewardKeys = std::vector<std::map<int, int>>;

    // 1 online gift, 2 new-player pack, 3 VIP daily pack.
    int type = 0;
    // The new-player pack's record id; 0 for the other kinds.
    int recordId = 0;
    // The two lists always have the same length; entry i of both is the same reward.
    std::unique_ptr<RewardParams> rewardParams = std::make_unique<RewardParams>();
    std::unique_ptr<RewardKeys> rewardKeys = std::make_unique<RewardKeys>();
    // Seconds left on the online gift when it was built.
    int countdown = 0;
    float price = 0.0f;
    std::string name;
};
