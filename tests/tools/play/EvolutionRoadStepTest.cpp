/*
 * Plays the evolution road step from start to end against a seeded save, once where it succeeds
 * and three times where it must stop. The fixture writes the fighter and item tables, opens the
 * map, and hands EvolutionRoadStep a FixtureSteps that records what it did. Success is judged by
 * the saved star and soul counts and by the order of the notes, failure by the exact message. The
 * saves have to be written before the map is opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EvolutionRoadStep.h"
#include "game/battle/BattleSetUp.h"
#include "game/data/MyUtil.h"
#include "game/hangar/PlaneEvolutionLayer.h"
#include "game/menu/StageMapFixture.h"
#include "tools/play/FixtureSteps.h"

namespace {

// The stage map over a stage that asks far more than the Falcon's set, whose pieces the save
// holds at level 10 and star 2, with the body's star souls in the bag.
class EvolutionRoadStepTest : public StageMapFixture {
  protected:
    void SetUp() override {
        StageMapFixture::SetUp();
        finishGuides();
        battle_setup::addFighterExports();
        // The last argument is the combat the stage asks for, the value the failure cases vary.
        useStages({stage(1, 1, 100, 300, 100000)});
    }

    void ownFalconAt(int level) const {
        // The unequipped 500 row comes first so that each later row can start with a comma. The
        // part type follows from the id: 300 gives ptype 3.
        std::string rows = R"({"fid":500,"curLv":1,"star":1,"ptype":5})";
        for (int fid : {100, 200, 300, 400}) {
            rows += R"(,{"fid":)" + std::to_string(fid) + R"(,"curLv":)" + std::to_string(level) +
                    R"(,"star":2,"isEquip":1,"ptype":)" + std::to_string(fid / 100) + "}";
        }
        writeSave("tb_fighter0.json", "[" + rows + "]");
    }

    bool evolutionOpen() const {
        return startPage->getChildByName(PlaneEvolutionLayer::kScreenName) != nullptr;
    }
};

TEST_F(EvolutionRoadStepTest, EvolvesTheFirstPayablePieceThroughThePowerHint) {
    ownFalconAt(10);
    writeSave("tb_item.json", R"([{"pid":100,"number":25}])");
    openMap();
    FixtureSteps steps(host);
    // A failed play has to end the test here, since the checks below index into notes that a
    // shortened run would not have left.
    ASSERT_TRUE(EvolutionRoadStep::play(steps, 1)) << steps.failure;
    EXPECT_EQ(MyUtil::getEquipmentById(100)->star, 3);
    // The step from star 2 to 3 costs 10 souls, so 25 leaves 15; the next star then asks for 30,
    // hence 15/30 in the later note.
    EXPECT_EQ(MyUtil::getXHNumberByXHId(100), 15);
    EXPECT_FALSE(evolutionOpen());
    const std::vector<std::string> notes(steps.notes.begin() + 4, steps.notes.end());
    EXPECT_EQ(notes.front(), "power hint open");
    EXPECT_EQ(notes.at(1), "tap the power hint's get-stronger button");
    EXPECT_EQ(notes.at(2), "the evolution screen PlaneEvolutionLayer open: 4 pieces, bonus 36%");
    // rfind from position 0 is a prefix test, which leaves the power figure that follows open.
    EXPECT_EQ(notes.at(3).rfind("before: piece 100 star 2, souls 25/10; power ", 0), 0u)
        << notes.at(3);
    EXPECT_EQ(notes.at(6).rfind("after: piece 100 star 3, souls 15/30; power ", 0), 0u)
        << notes.at(6);
    // Then the big button's lottery page, one draw on it, and the screen closed.
    const auto at = [&notes](const std::string& text) {
        return std::find(notes.begin(), notes.end(), text) - notes.begin();
    };
    const auto bigButton = at("tap the evolution screen PlaneEvolutionLayer's big button");
    const auto oneDraw = at("tap LotteryDrawLayer's one-draw button");
    const auto redrawn = at("lottery board LotteryDrawLayer redrawn");
    const auto pageClose = at("tap ShowLotteryLayer's close button");
    EXPECT_LT(at(notes.at(6)), bigButton);
    EXPECT_LT(bigButton, oneDraw);
    EXPECT_LT(oneDraw, redrawn);
    EXPECT_LT(redrawn, pageClose);
    EXPECT_LT(pageClose, static_cast<long>(notes.size()));
    EXPECT_EQ(PlaneEvolutionLayer::lotteryPageOn(startPage), nullptr);
    EXPECT_EQ(notes.back(), "tap the evolution screen PlaneEvolutionLayer's close button");
}

TEST_F(EvolutionRoadStepTest, FailsNamingWhatStoodInTheWay) {
    struct Case {
        int combat;
        int level;
        int souls;
        std::string failure;
    };
    // Each case spoils one condition: combat 10 is too low to raise the hint, level 9 is one
    // short, and 0 souls pay for nothing.
    for (const Case& test : std::vector<Case>{
             {10, 10, 25, "no power hint comes up: the set is as strong as stage 1 asks"},
             {100000, 9, 25,
              "the upgrade screen opened instead of the evolution screen PlaneEvolutionLayer: a "
              "piece of the set is not at level 10"},
             {100000, 10, 0,
              "the evolution screen PlaneEvolutionLayer has no piece whose souls pay for its "
              "next star"}}) {
        forgetTables();
        useStages({stage(1, 1, 100, 300, test.combat)});
        ownFalconAt(test.level);
        writeSave("tb_item.json", R"([{"pid":100,"number":)" + std::to_string(test.souls) + "}]");
        openMap();
        FixtureSteps steps(host);
        EXPECT_FALSE(EvolutionRoadStep::play(steps, 1));
        EXPECT_EQ(steps.failure, test.failure);
        EXPECT_EQ(UIScene::getInstance()->getChildByTag(UIScene::kLoadingTag), nullptr);
        // Empties the scene so the next case does not open its map over this one's nodes.
        UIScene::getInstance()->removeAllChildren();
    }
}

}  // namespace
