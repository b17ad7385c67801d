/*
 * Checks the gift-reward conversion in both directions: GiftRewards::fill turns a DicReward into a
 * model's two parallel lists, display parameters and claim keys, and GiftRewards::claimOf reads
 * such parameters back into ids, kinds and counts. The first tests build their models through the
 * fixture's helper and compare whole maps, so an extra entry fails as surely as a missing one. The
 * last test hands claimOf hand-written parameters and reseeds the C generator to see which ids a
 * random reward can become.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/app/SceneFixture.h"
#include "game/data/DicReward.h"
#include "game/rewards/GiftRewards.h"

namespace {

using Rewards = GiftDataModel::RewardParams;

class GiftRewardsTest : public SceneFixture {
  protected:
    // The source is local and destroyed on return, so everything the tests read from the model
    // must already be held by the model itself. Items go into pnum and skills into snum, each as
    // id to count.
    static GiftDataModel filledWith(int gold, std::map<int, int> items, std::map<int, int> skills) {
        DicReward source;
        source.setGold(gold);
        source.pnum = std::move(items);
        source.snum = std::move(skills);
        GiftDataModel model;
        GiftRewards::fill(model, source);
        return model;
    }
};

TEST_F(GiftRewardsTest, GoldThenItemsThenSkillsEachWithItsClaimKeys) {
    // Items arrive in a std::map, so 101 comes before 9999 although it is written second here, and
    // the expected lists follow that order.
    const GiftDataModel model = filledWith(500, {{9999, 1}, {101, 2}}, {{103, 1}});
    // Each key is a kind and an id: gold is kind 1 with id 1000, items are kind 1 with their own
    // id, skills are kind 2.
    EXPECT_EQ(*model.rewardKeys,
              (GiftDataModel::RewardKeys{{{1, 1000}}, {{1, 101}}, {{1, 9999}}, {{2, 103}}}));
    const Rewards& rewards = *model.rewardParams;
    // Asserted, not just expected, because the lines below index up to rewards[3] without a bounds
    // check.
    ASSERT_EQ(rewards.size(), 4u);
    EXPECT_EQ(rewards[0], (Rewards::value_type{{"icon", "images/item/1000.jpg"},
                                               {"iconFrame", "mui1_box1.png"},
                                               {"num", "x500"},
                                               {"t", "g"},
                                               {"id", "1000"},
                                               {"count", "500"}}));
    // Item 101 is a star soul, of package type 1: marked like the random item, with its own id.
    EXPECT_EQ(rewards[1], (Rewards::value_type{{"icon", MyUtil::getPackageModelById(101, 1)->icon},
                                               {"iconFrame", "mui1_box2.png"},
                                               {"leftTop", "lbicon_1.png"},
                                               {"num", "x2"},
                                               {"t", "x"},
                                               {"id", "101"},
                                               {"count", "2"}}));
    EXPECT_EQ(rewards[2], (Rewards::value_type{{"icon", "images/item/9999.jpg"},
                                               {"iconFrame", "mui1_box2.png"},
                                               {"leftTop", "lbicon_1.png"},
                                               {"num", "x1"},
                                               {"t", "x"},
                                               {"id", "9999"},
                                               {"count", "1"}}));
    // The random skill keeps the plain frame and has no corner badge.
    EXPECT_EQ(rewards[3], (Rewards::value_type{{"icon", MyUtil::getSkillModelById(103)->icon},
                                               {"iconFrame", "mui1_box1.png"},
                                               {"num", "x1"},
                                               {"t", "s"},
                                               {"id", "103"},
                                               {"count", "1"}}));
    // With no gold and no items the skill is the first entry. Id 9999 takes its icon from a fixed
    // path, where skill 103 above takes the one in its model.
    EXPECT_EQ((*filledWith(0, {}, {{9999, 2}}).rewardParams)[0],
              (Rewards::value_type{{"icon", "images/skill/9999.jpg"},
                                   {"iconFrame", "mui1_box1.png"},
                                   {"num", "x2"},
                                   {"t", "s"},
                                   {"id", "9999"},
                                   {"count", "2"}}));
}

TEST_F(GiftRewardsTest, AnOrdinaryItemIsMarkedZWithThePlainFrame) {
    // The count 3 belongs to an item that is neither random nor a star soul, so the corner badge
    // must be absent from the map altogether, not present and empty.
    const GiftDataModel model = filledWith(0, {{1001, 3}}, {});
    ASSERT_EQ(model.rewardParams->size(), 1u);
    const Rewards::value_type& reward = model.rewardParams->front();
    EXPECT_EQ(reward.at("t"), "z");
    EXPECT_EQ(reward.at("id"), "1001");
    EXPECT_EQ(reward.at("iconFrame"), "mui1_box1.png");
    EXPECT_EQ(reward.count("leftTop"), 0u);
}

TEST_F(GiftRewardsTest, NoGoldAndIdsTheTablesLackAddNothingToEitherList) {
    // Zero and negative gold both count as no gold. Id 4242 is used as an item and as a skill, so
    // both lookups have to fail without leaving an entry in either list.
    for (const int gold : {0, -20}) {
        const GiftDataModel model = filledWith(gold, {{4242, 1}}, {{4242, 1}});
        EXPECT_TRUE(model.rewardParams->empty()) << gold;
        EXPECT_TRUE(model.rewardKeys->empty()) << gold;
    }
    // A known reward after an unknown one keeps both lists in step.
    const GiftDataModel model = filledWith(0, {{4242, 1}}, {{103, 1}});
    // The skipped item leaves no empty place: skill 103 is entry 0 of the keys and of the
    // parameters.
    EXPECT_EQ(*model.rewardKeys, (GiftDataModel::RewardKeys{{{2, 103}}}));
    EXPECT_EQ(model.rewardParams->size(), 1u);
}

TEST_F(GiftRewardsTest, AClaimReadsTheMarkersAndDrawsTheRandomIds) {
    // Five entries give four results. The gold's id 77 is ignored in favour of 1000, the unknown
    // marker "q" is dropped from all three lists, and the skill without a count is claimed with
    // count 0.
    const Rewards rewards = {
        {{"t", "g"}, {"id", "77"}, {"count", "500"}},
        {{"t", "z"}, {"id", "1001"}, {"count", "3"}},
        {{"t", "x"}, {"id", "101"}, {"count", "2"}},
        {{"t", "q"}, {"id", "5"}, {"count", "9"}},
        {{"t", "s"}, {"id", "103"}},
    };
    const GiftRewards::Claim claim = GiftRewards::claimOf(rewards);
    EXPECT_EQ(claim.ids, (std::vector<int>{1000, 1001, 101, 103}));
    EXPECT_EQ(claim.kinds, (std::vector<int>{1, 1, 1, 2}));
    EXPECT_EQ(claim.counts, (std::vector<int>{500, 3, 2, 0}));

    // The complete pools a random reward may draw from: sixteen items and five skills. Comparing
    // for equality catches both an id outside the pool and one that never comes up.
    const std::set<int> items = {100, 101, 102, 103, 200, 201, 202, 203,
                                 300, 301, 302, 303, 400, 401, 402, 403};
    const std::set<int> skills = {100, 101, 102, 103, 104};
    std::set<int> drawnItems;
    std::set<int> drawnSkills;
    // 200 fixed seeds give 200 draws from each pool, enough to meet every id, and the same seeds
    // repeat the same draws on a given C library.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::srand(seed);
        const GiftRewards::Claim random =
            GiftRewards::claimOf({{{"t", "x"}, {"id", "9999"}, {"count", "1"}},
                                  {{"t", "s"}, {"id", "9999"}, {"count", "1"}}});
        // Both random rewards must survive the claim before ids[0] and ids[1] can be read.
        ASSERT_EQ(random.ids.size(), 2u);
        drawnItems.insert(random.ids[0]);
        drawnSkills.insert(random.ids[1]);
    }
    EXPECT_EQ(drawnItems, items);
    EXPECT_EQ(drawnSkills, skills);
}

}  // namespace
