/*
 * Converts rewards between table records and the string maps that cells display, then back into
 * ids, kinds and counts for a claim. Filling goes through one append step that grows both lists of
 * the model together, which keeps their indices matched. The marker under "t" carries the kind of
 * reward from filling to claiming. Random rewards stay as a placeholder id until claimOf draws
 * them, so two calls on the same offer can give different results.
 */
#include "game/rewards/GiftRewards.h"

#include <array>
#include <string>

#include "game/data/CellNumber.h"
#include "game/data/DicBuy.h"
#include "game/data/DicReward.h"
#include "game/data/MyUtil.h"
#include "game/data/RandomPick.h"

namespace GiftRewards {
namespace {

constexpr int kGoldId = 1000;
constexpr int kItemKind = 1;
constexpr int kSkillKind = 2;

// The stated size must match the list: with fewer entries the rest would be 0, and a draw could
// return it.
const std::array<int, 16> kRandomItems = {100, 101, 102, 103, 200, 201, 202, 203,
                                          300, 301, 302, 303, 400, 401, 402, 403};
const std::array<int, 5> kRandomSkills = {100, 101, 102, 103, 104};

using RewardMap = std::map<std::string, std::string>;

std::string times(int count) {
    return "x" + std::to_string(count);
}

// The random item's look, which items of package type 1 share.
void markAsRandomItem(RewardMap& reward) {
    reward["iconFrame"] = "mui1_box2.png";
    reward["leftTop"] = "lbicon_1.png";
    reward["t"] = "x";
}

void append(GiftDataModel& model, int kind, int id, RewardMap reward, int count) {
    // The count is stored twice: "x5" under "num" carries the prefix for display, while a plain
    // "5" under "count" can be read back as a number.
    reward["num"] = times(count);
    reward["count"] = std::to_string(count);
    model.rewardKeys->push_back({{kind, id}});
    model.rewardParams->push_back(std::move(reward));
}

void appendItem(GiftDataModel& model, int id, int count) {
    RewardMap reward;
    if (id == kRandomId) {
        reward["icon"] = "images/item/9999.jpg";
        reward["id"] = std::to_string(kRandomId);
        markAsRandomItem(reward);
    } else {
        const PackageModel* item = MyUtil::getPackageModelById(id, kItemKind);
        if (item == nullptr) {
            // Returning before append keeps both lists free of the unknown item, so their indices
            // still agree.
            return;
        }
        reward["icon"] = item->icon;
        reward["iconFrame"] = "mui1_box1.png";
        reward["t"] = "z";
        reward["id"] = std::to_string(item->pid);
        // Must follow the assignments above, because it overwrites the frame and turns marker "z"
        // into "x". The item keeps its own icon and id.
        if (item->ptype == 1) {
            markAsRandomItem(reward);
        }
    }
    append(model, kItemKind, id, std::move(reward), count);
}

void appendSkill(GiftDataModel& model, int id, int count) {
    // Random and known skills share the marker "s", so claimOf tells them apart by the id alone.
    RewardMap reward{{"t", "s"}, {"iconFrame", "mui1_box1.png"}};
    if (id == kRandomId) {
        reward["icon"] = "images/skill/9999.jpg";
        reward["id"] = std::to_string(kRandomId);
    } else {
        const SkillModel* skill = MyUtil::getSkillModelById(id);
        if (skill == nullptr) {
            return;
        }
        reward["icon"] = skill->icon;
        reward["id"] = std::to_string(skill->sid);
    }
    append(model, kSkillKind, id, std::move(reward), count);
}

template <std::size_t N>
int drawn(const std::array<int, N>& ids) {
    // The index is not range-checked, so the pick has to lie between 0 and N - 1.
    return ids[RandomPick::pick(N)];
}

std::string valueOf(const RewardMap& reward, const char* key) {
    const auto found = reward.find(key);
    return found == reward.end() ? std::string() : found->second;
}

}  // namespace

void fill(GiftDataModel& model, int gold, const std::map<int, int>& items,
          const std::map<int, int>& skills) {
    // Gold of 0 or less adds no entry, and the first item then takes index 0. Gold 500, item 100
    // twice and skill 101 once give three entries showing "x500", "x2" and "x1".
    if (gold > 0) {
        append(model, kItemKind, kGoldId,
               {{"icon", "images/item/1000.jpg"},
                {"iconFrame", "mui1_box1.png"},
                {"t", "g"},
                {"id", std::to_string(kGoldId)}},
               gold);
    }
    for (const auto& [id, count] : items) {
        appendItem(model, id, count);
    }
    for (const auto& [id, count] : skills) {
        appendSkill(model, id, count);
    }
}

void fill(GiftDataModel& model, const DicReward& source) {
    fill(model, source.getGold(), source.pnum, source.snum);
}

void fill(GiftDataModel& model, const DicBuy& source) {
    fill(model, source.getGold(), source.pnum, source.snum);
}

void empty(GiftDataModel& model) {
    // The lists are cleared, not replaced, so pointers to the vectors themselves remain valid.
    model.rewardParams->clear();
    model.rewardKeys->clear();
}

Claim claimOf(const GiftDataModel::RewardParams& rewards) {
    Claim claim;
    for (const RewardMap& reward : rewards) {
        const std::string marker = valueOf(reward, "t");
        const int id = CellNumber::toInt(valueOf(reward, "id"));
        if (marker == "g") {
            // Gold is credited as item 1000, whatever id the map holds.
            claim.ids.push_back(kGoldId);
            claim.kinds.push_back(kItemKind);
        } else if (marker == "x" || marker == "z") {
            // The marker alone does not cause a draw: "x" with id 9999 picks from the list, while
            // "x" with id 205 credits 205 itself.
            claim.ids.push_back(marker == "x" && id == kRandomId ? drawn(kRandomItems) : id);
            claim.kinds.push_back(kItemKind);
        } else if (marker == "s") {
            claim.ids.push_back(id == kRandomId ? drawn(kRandomSkills) : id);
            claim.kinds.push_back(kSkillKind);
        } else {
            // Skips the count below too; otherwise the three lists would differ in length and
            // later counts would belong to the wrong ids.
            continue;
        }
        claim.counts.push_back(CellNumber::toInt(valueOf(reward, "count")));
    }
    return claim;
}

}  // namespace GiftRewards
