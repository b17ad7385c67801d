/*
 * Exercises how rows of dic_gk.json become the stage properties that MyUtil hands out by id. Every
 * test first writes the table through the fixture's TableFolder and only then asks for a stage.
 * stageRow keeps the plain columns fixed, and the tests vary the ones whose text is split, flipped
 * or joined with another row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFolder.h"
#include "game/data/MyUtil.h"

namespace {

// Both list cells default to "&", which reads as empty lists. The cells are pasted in unescaped,
// so they must not hold quotes or backslashes.
std::string stageRow(int gkid, const std::string& spot, const std::string& odds = "&",
                     const std::string& bosses = "&") {
    return R"({"gkid":)" + std::to_string(gkid) +
           R"(,"gktype":4,"kid":3,"name":"N","combat":900,"btype":2,"pid_odds":")" + odds +
           R"(","explain":"E","spot_xy":")" + spot + R"(","lineR":-12.5,"bossinfo":")" + bosses +
           R"("})";
}

class StagePropertiesTest : public ::testing::Test {
  protected:
    TableFolder tables;
};

TEST_F(StagePropertiesTest, LinkPassJoinsStagesWithinAPage) {
    std::string rows;
    // Ids 3 and 4 are absent, yet 2 is still expected to link. Stage 6 has no link although 7
    // follows it, since a page ends there.
    for (int gkid : {1, 2, 5, 6, 7, 1000, 1001, 1002}) {
        rows += (rows.empty() ? "" : ",") + stageRow(gkid, "100;100");
    }
    tables.writeTable("dic_gk.json", "[" + rows + "]");
    struct Case {
        int gkid;
        bool linked;
    };
    // 1000 links to 1001, the first stage above it; the last stage has no successor.
    const std::vector<Case> cases = {{1, true}, {2, true},    {5, true},     {6, false},
                                     {7, true}, {1000, true}, {1001, false}, {1002, false}};
    for (const Case& c : cases) {
        const PassProperty* stage = MyUtil::getPassPropertyById(c.gkid);
        ASSERT_NE(stage, nullptr) << c.gkid;
        EXPECT_EQ(stage->linked, c.linked) << c.gkid;
    }
}

TEST_F(StagePropertiesTest, SpotIsFlippedAndLinkIsTheMidpoint) {
    // Y is measured from 800: 100 becomes 700 and 300 becomes 500. The link of stage 1 lies
    // halfway between (100, 700) and (300, 500), at (200, 600).
    tables.writeTable("dic_gk.json", "[" + stageRow(1, "100;100") + "," + stageRow(2, "300;300") +
                                         "," + stageRow(3, "240;100") + "]");
    const PassProperty* first = MyUtil::getPassPropertyById(1);
    EXPECT_FLOAT_EQ(first->spotX, 100.0f);
    EXPECT_FLOAT_EQ(first->spotY, 700.0f);
    EXPECT_FLOAT_EQ(first->linkX, 200.0f);
    EXPECT_FLOAT_EQ(first->linkY, 600.0f);
    const PassProperty* last = MyUtil::getPassPropertyById(3);
    EXPECT_FALSE(last->linked);
    EXPECT_FLOAT_EQ(last->spotY, 700.0f);
    EXPECT_FLOAT_EQ(last->linkX, 0.0f);
    EXPECT_FLOAT_EQ(last->linkY, 0.0f);
    EXPECT_EQ(MyUtil::getPassPropertyById(4), nullptr);
}

TEST_F(StagePropertiesTest, RewardAndBossCells) {
    // A semicolon separates rewards and a comma the id, count and odds of one reward. In the boss
    // cell # separates bosses and a semicolon the plane, movement and scale. The lists stay
    // parallel: index 1 is reward 101, count 2, odds 25.
    tables.writeTable("dic_gk.json",
                      "[" + stageRow(1, "0;0", "1000,200,100;101,2,25", "4;idle;0.6#5;attack;1") +
                          "," + stageRow(2, "0;0") + "]");
    const PassProperty* stage = MyUtil::getPassPropertyById(1);
    EXPECT_EQ(stage->rewardIds, std::vector<int>({1000, 101}));
    EXPECT_EQ(stage->rewardCounts, std::vector<int>({200, 2}));
    EXPECT_EQ(stage->rewardOdds, std::vector<int>({100, 25}));
    EXPECT_EQ(*stage->bossPlaneIds, std::vector<int>({4, 5}));
    EXPECT_EQ(*stage->bossMovements, std::vector<std::string>({"idle", "attack"}));
    EXPECT_EQ(*stage->bossScales, std::vector<float>({0.6f, 1.0f}));
    EXPECT_EQ(stage->gktype, 4);
    EXPECT_EQ(stage->kid, 3);
    EXPECT_EQ(stage->combat, 900);
    EXPECT_EQ(stage->btype, 2);
    EXPECT_FLOAT_EQ(stage->lineR, -12.5f);
    EXPECT_EQ(stage->name, "N");
    EXPECT_EQ(stage->explain, "E");

    const PassProperty* none = MyUtil::getPassPropertyById(2);
    EXPECT_TRUE(none->rewardIds.empty() && none->rewardCounts.empty() && none->rewardOdds.empty());
    // Without bosses the lists are empty but not null.
    ASSERT_NE(none->bossPlaneIds, nullptr);
    EXPECT_TRUE(none->bossPlaneIds->empty() && none->bossMovements->empty() &&
                none->bossScales->empty());
}

TEST_F(StagePropertiesTest, CopiesShareBossListsOnly) {
    tables.writeTable("dic_gk.json", "[" + stageRow(1, "0;0", "7,1,50", "4;idle;1") + "]");
    PassProperty copy = *MyUtil::getPassPropertyById(1);
    copy.name = "changed";
    copy.rewardIds.push_back(8);
    // The boss lists are held by pointer, so this push reaches the stored stage too. The name and
    // the reward lists are copied by value and stay apart.
    copy.bossPlaneIds->push_back(9);
    const PassProperty* stage = MyUtil::getPassPropertyById(1);
    EXPECT_EQ(stage->name, "N");
    EXPECT_EQ(stage->rewardIds, std::vector<int>({7}));
    EXPECT_EQ(stage->bossPlaneIds, copy.bossPlaneIds);
    EXPECT_EQ(*stage->bossPlaneIds, std::vector<int>({4, 9}));
}

TEST_F(StagePropertiesTest, LaterRowReplacesTheEarlier) {
    // Two rows with one id leave a single entry, and the later spot of 20 wins over 10.
    tables.writeTable("dic_gk.json", "[" + stageRow(1, "10;10") + "," + stageRow(1, "20;10") + "]");
    EXPECT_EQ(MyUtil::getPassPropertyInfo()->size(), 1u);
    EXPECT_FLOAT_EQ(MyUtil::getPassPropertyById(1)->spotX, 20.0f);
}

}  // namespace
