/*
 * Checks MapRoad, which plays a stage from the stage map, against a map the fixture opens on stage
 * rows made here. Each test sets the progress, opens the map, and then either asks MapRoad why a
 * stage cannot be played or lets it tap its way from the map towards the battle. FixtureSteps
 * carries the run: it collects a note for each step and the failure text when the road ends early.
 * The stage rows and the progress must be in place before openMap, because the expected pages and
 * locks follow from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureSteps.h"
#include "MapRoad.h"
#include "game/app/StageLoading.h"
#include "game/menu/StageMapFixture.h"
#include "tools/play/FixtureSteps.h"

namespace {

// Puts seven normal stages on the map, plus stage 1001, which stays locked until stage 2 is
// passed, and stage 1002, which the map does not count as its own.
class MapRoadTest : public StageMapFixture {
  protected:
    void SetUp() override {
        StageMapFixture::SetUp();
        finishGuides();
        std::vector<std::string> rows = normalStages(7);
        rows.push_back(stage(1001, 4, 420, 300, 100, 2));
        rows.push_back(stage(1002, 97, 420, 500, 100, 1));
        useStages(rows);
    }

    StageLoading* loading() const {
        // Gives null when no child has the loading tag or the child is of another type, so a test
        // can tell from it whether the battle was entered.
        return dynamic_cast<StageLoading*>(
            UIScene::getInstance()->getChildByTag(UIScene::kLoadingTag));
    }
};

TEST_F(MapRoadTest, SaysWhyAStageCannotBePlayed) {
    passStages(1);
    openMap();
    ASSERT_EQ(MapRoad::readyMap(), map);
    struct Case {
        int gkid;
        std::string why;
    };
    // With one stage passed, stage 1 can be replayed and stage 2 is open, while stage 3 still
    // needs a second pass.
    for (const Case& test : std::vector<Case>{{1, ""},
                                              {2, ""},
                                              {3, "stage 3 is locked: 1 stages are passed"},
                                              {1001, "stage 1001 is locked: stage 2 is not passed"},
                                              {1002, "stage 1002 is not a stage of the stage map"},
                                              {99, "stage 99 is not a stage of the stage map"}}) {
        EXPECT_EQ(MapRoad::whyNotPlayable(*map, test.gkid), test.why) << test.gkid;
    }
    passStages(7);
    // The first map goes before another is opened with the new progress.
    UIScene::getInstance()->removeAllChildren();
    openMap();
    EXPECT_EQ(map->page, 2) << "the chooser opens on the chapter of progress";
    EXPECT_EQ(MapRoad::whyNotPlayable(*map, 7), "");
    // Stage 1 is passed but still refused, since only stages on the page shown can be tapped.
    EXPECT_EQ(MapRoad::whyNotPlayable(*map, 1),
              "stage 1 is on chapter page 1 and the map shows page 2");
}

// The hint comes up for a weaker set and is answered with its fight-anyway button.
TEST_F(MapRoadTest, TapsTheStageTheStartButtonAndTheHintIntoTheBattle) {
    // The recommended power of 5000 is far above the player's 320, which brings up the power hint.
    useStages({stage(1, 1, 100, 300, 5000)});
    openMap();
    FixtureSteps steps(host);
    MapRoad road(steps);
    ASSERT_TRUE(road.startStage(1)) << steps.failure;
    ASSERT_NE(loading(), nullptr);
    EXPECT_EQ(loading()->stageId, 1);
    EXPECT_EQ(steps.notes, (std::vector<std::string>{
                               "stage map open: page 1, 0 stages passed, power 320",
                               "tap the stage map's stage 1",
                               "pre-battle dialog open: stage 1, recommended power 5000",
                               "tap the pre-battle dialog's start button", "power hint open",
                               "tap the power hint's fight-anyway button"}));
}

TEST_F(MapRoadTest, ALockedStageEndsTheRoadNamingIt) {
    openMap();
    FixtureSteps steps(host);
    MapRoad road(steps);
    EXPECT_FALSE(road.startStage(4));
    EXPECT_EQ(steps.failure, "stage 4 is locked: 0 stages are passed");
    EXPECT_EQ(loading(), nullptr);
}

TEST_F(MapRoadTest, BackFromAFirstPassWaitsForTheNextStageAndNotesTheRecords) {
    FixtureSteps steps(host);
    MapRoad road(steps);
    openMap();
    ASSERT_TRUE(road.startStage(1)) << steps.failure;
    UIScene::getInstance()->removeAllChildren();
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    // The result of a battle is written by hand, and before the map opens: stage 1, 3 stars, score
    // 4850.
    settings->setIntegerForKey("_tempPassId", 1);
    settings->setIntegerForKey("_tempStarNum", 3);
    settings->setIntegerForKey("_tempScoreNum", 4850);
    openMap(1, true);
    // Drops the notes of startStage, so that the comparison below sees those of afterBattle alone.
    steps.notes.clear();
    ASSERT_TRUE(road.afterBattle(1)) << steps.failure;
    EXPECT_TRUE(map->tapEnabled);
    EXPECT_EQ(steps.notes, (std::vector<std::string>{
                               "first pass recorded: stage 1 (3 stars, best 4850)", "stage 2 open",
                               "stage records: stage 1 (3 stars, best 4850)"}));
}

}  // namespace
