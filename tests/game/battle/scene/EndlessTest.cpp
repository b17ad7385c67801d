/*
 * Plays endless runs on the shipped content and checks how segments are picked, how hit points,
 * powers and chests grow, what start and end items buy, and how a run ends or returns. Most tests
 * put their saves, settings or override files in place first, then call start, which goes through
 * the real loading screen and hands back the battle layer it created. From there they set the
 * layer's fields directly or advance the host's clock and read the result. Profile, owned fighters
 * and stage data are static and outlive a test, so SetUp drops the first two and gives the test a
 * save folder of its own.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ShippedContent.h"
#include "engine/core/Director.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "engine/testing/Host.h"
#include "game/app/StageLoading.h"
#include "game/app/StageLoading2.h"
#include "game/app/UIScene.h"
#include "game/battle/player/Armor.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/scene/GameResultLayer.h"
#include "game/battle/scene/PlaneLayerEndless.h"
#include "game/data/BackgroudModel.h"
#include "game/data/MyUtil.h"
#include "game/data/RandomPick.h"
#include "game/data/StageInfo.h"
#include "game/data/UserDataType.h"

namespace {

// Endless runs on the shipped pack, started by the battle loading screen in its endless mode as
// the endless entry dialog starts them.
class EndlessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "endless-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and it
        // creates the folder it names.
        saves = mkdtemp(pattern.data());
        useShippedContent(saves.string());
        // The profile and the owned fighters are read once for the process: each test reads
        // its own folder afresh.
        delete MyUtil::mapUserInfo;
        MyUtil::mapUserInfo = nullptr;
        // The map holds plain pointers, so the fighters are deleted before the map itself; the
        // null then stands for a list not yet read.
        if (MyUtil::EquipmentsList != nullptr) {
            for (auto& owned : *MyUtil::EquipmentsList) {
                delete owned.second;
            }
            delete MyUtil::EquipmentsList;
            MyUtil::EquipmentsList = nullptr;
        }
    }

    // The error_code overload does not report a failed removal by throwing, so a leftover folder
    // cannot fail a test.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(saves, ignored);
    }

    // Runs the loading screen in endless mode with the given buff id, 0 for none, and returns the
    // battle it brings up, or null if none appears within 600 steps. Saves and settings the run
    // depends on must be written before this call.
    PlaneLayerEndless* start(int buff) {
        UIScene* ui = UIScene::getInstance();
        engine::Director::getInstance()->runWithScene(ui);
        host.step();
        ui->addChild(StageLoading::createWithParam(0, buff, StageLoading::kEndlessMode), 50,
                     UIScene::kLoadingTag);
        // ASSERT macros return without a value and so cannot stand in a function that returns a
        // pointer. The failure is recorded here, and the caller's check for null stops the test.
        EXPECT_TRUE(host.stepUntil([this] { return battle() != nullptr; }, 600));
        return battle();
    }

    // Looked up afresh on each call, since the loading screen adds the battle at some later step.
    // The cast gives null both when the tag is absent and when the layer under it is not an
    // endless one.
    static PlaneLayerEndless* battle() {
        return dynamic_cast<PlaneLayerEndless*>(
            UIScene::getInstance()->getChildByTag(PlaneLayer::kBattleTag));
    }

    // An owned-fighter save: each fighter's four pieces at the levels given for the body and
    // for the other three.
    void ownFighters(const std::vector<int>& fighters, int bodyLevel = 1) const {
        std::string rows;
        for (const int fid : fighters) {
            // A fighter's pieces lie 100 apart: fighter 101 gets rows 101, 201, 301 and 401. Only
            // the row whose id equals the fighter's own takes bodyLevel, the others stay at level
            // 1.
            for (int piece = fid; piece < fid + 400; piece += 100) {
                rows +=
                    (rows.empty() ? "" : ",") + std::string("{\"fid\":") + std::to_string(piece) +
                    ",\"curLv\":" + std::to_string(piece == fid ? bodyLevel : 1) + ",\"star\":1}";
            }
        }
        // Through the game's writer, which scrambles as the pack is scrambled.
        MyUtil::writeStringToFile("tb_fighter0.json", "[" + rows + "]");
    }

    static engine::SettingsStore* settings() { return engine::SettingsStore::getInstance(); }

    // Both helpers return void because they use ASSERT macros. Such a failure leaves only the
    // helper, so nothing that depends on it should follow the call in a test.
    void returnFromRun(bool rankUp);
    void trialRun(bool owned);

    // Looks at direct children only and returns the first match in child order, or null.
    template <typename T>
    static T* childOfType(const engine::Node* parent) {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) {
                return found;
            }
        }
        return nullptr;
    }

    std::filesystem::path saves;
    engine::testing::Host host;
};

// The positions are half open, from included and to excluded, while the segment numbers include
// both first and last.
bool allIn(const std::vector<int>& segments, size_t from, size_t to, int first, int last) {
    return std::all_of(segments.begin() + static_cast<long>(from),
                       segments.begin() + static_cast<long>(to),
                       [first, last](int s) { return s >= first && s <= last; });
}

// Takes the same half-open positions as allIn; the result equals to - from exactly when no segment
// repeats.
size_t distinct(const std::vector<int>& segments, size_t from, size_t to) {
    return std::set<int>(segments.begin() + static_cast<long>(from),
                         segments.begin() + static_cast<long>(to))
        .size();
}

TEST_F(EndlessTest, SegmentsComeFromThePoolWithoutRepeatsUntilTheSeventeenth) {
    PlaneLayerEndless* layer = start(0);
    ASSERT_NE(layer, nullptr);
    // The loading screen has already brought in the first segment, so its power and boss level are
    // taken before any refresh. Index n in both lists then belongs to segment n + 1.
    std::vector<float> powers{layer->stagePower};
    std::vector<int> bossLevels{layer->getBossLevel(7)};
    // 23 refreshes on top of the first segment give the 24 entries checked below.
    for (int segment = 2; segment <= 24; ++segment) {
        layer->refreshData();
        powers.push_back(layer->stagePower);
        bossLevels.push_back(layer->getBossLevel(7));
    }
    const std::vector<int>& used = layer->usedSegments;
    ASSERT_EQ(used.size(), 24u);
    EXPECT_TRUE(allIn(used, 0, 3, 1, 4));
    EXPECT_EQ(distinct(used, 0, 3), 3u);
    EXPECT_TRUE(allIn(used, 3, 6, 101, 104));
    EXPECT_EQ(distinct(used, 3, 6), 3u);
    // Segments 7 to 16 are ten different picks out of the twelve numbers 201 to 212. From the
    // seventeenth on, repeats are allowed and only the range is checked.
    EXPECT_TRUE(allIn(used, 6, 16, 201, 212));
    EXPECT_EQ(distinct(used, 6, 16), 10u);
    EXPECT_TRUE(allIn(used, 16, 24, 201, 212));
    // The power rises by a growing step: 800, 1200, 1600, then 2000.
    EXPECT_EQ(std::vector<float>(powers.begin(), powers.begin() + 5),
              (std::vector<float>{1000, 1800, 3000, 4600, 6600}));
    EXPECT_EQ(bossLevels[2], 60);
    EXPECT_FALSE(layer->stageData->empty());
}

TEST_F(EndlessTest, HitPointClassesScaleWithTheStagePowerAndTheBossGrows) {
    PlaneLayerEndless* layer = start(0);
    ASSERT_NE(layer, nullptr);
    // In the first segment the boss value stays at its base of 200000, however often it is asked
    // for.
    EXPECT_FLOAT_EQ(layer->getEnemyHpById(0), 200000);
    EXPECT_FLOAT_EQ(layer->getEnemyHpById(0), 200000);
    layer->refreshData();
    ASSERT_FLOAT_EQ(layer->stagePower, 1800);
    EXPECT_FLOAT_EQ(layer->getEnemyHpById(-1), 200000);
    // From the second segment on, asking with 0 changes state: each call adds 1800 * 250 = 450000,
    // giving 650000 and then 1100000. Asking with -1 reads the current value without raising it,
    // so the order of these calls matters.
    EXPECT_FLOAT_EQ(layer->getEnemyHpById(0), 200000 + 1800 * 250);
    EXPECT_FLOAT_EQ(layer->getEnemyHpById(0), 200000 + 2 * 1800 * 250);
    EXPECT_FLOAT_EQ(layer->getEnemyHpById(-1), 200000 + 2 * 1800 * 250);
    struct Case {
        int hp;
        float points;
    };
    // Small classes are factors of the stage power: class 1 gives 1800 * 17 = 30600 and class 5
    // gives 18000. The values 6 and 25 come back unchanged as plain hit points.
    for (const Case& c : {Case{1, 1800 * 17}, Case{5, 1800 * 10}, Case{6, 10}, Case{25, 25}}) {
        EXPECT_FLOAT_EQ(layer->getEnemyHpById(c.hp), c.points) << c.hp;
    }
}

TEST_F(EndlessTest, TheShuffleLeavesBossGroupsAndTheLastGroupInPlace) {
    PlaneLayerEndless* layer = start(0);
    ASSERT_NE(layer, nullptr);
    const std::vector<int> kinds{0, 0, 1, 0, 0, 0, 3, 0, 0, 1};
    auto groups = std::make_unique<StageList>();
    for (size_t i = 0; i < kinds.size(); ++i) {
        auto group = std::make_unique<StageModel>();
        // The stage number records the group's starting position, which lets the checks below tell
        // whether it has moved.
        group->stage = static_cast<int>(i);
        group->kind = kinds[i];
        groups->push_back(std::move(group));
    }
    PlaneLayer::stageData = std::move(groups);
    bool moved = false;
    // One shuffle may by chance leave the groups where they were, so movement is looked for over
    // five rounds, while the fixed places are checked after each of them.
    for (int round = 0; round < 5; ++round) {
        layer->randomStageData();
        for (size_t i = 0; i < kinds.size(); ++i) {
            const StageModel& group = *(*PlaneLayer::stageData)[i];
            if (kinds[i] != 0 || i + 1 == kinds.size()) {
                EXPECT_EQ(group.stage, static_cast<int>(i)) << round;
            }
            // Groups of kind 0 trade places only among themselves, so the kind found at a position
            // stays the same even when the group there is another one.
            EXPECT_EQ(group.kind, kinds[i]) << round;
            moved = moved || group.stage != static_cast<int>(i);
        }
    }
    EXPECT_TRUE(moved);
}

TEST_F(EndlessTest, ANewSegmentLeavesNoSpawnPointingIntoTheOldOne) {
    PlaneLayerEndless* layer = start(0);
    ASSERT_NE(layer, nullptr);
    const StageModel& first = *PlaneLayer::stageData->front();
    // pendingSpawns holds plain pointers into entries owned by the stage data. Once refreshData
    // replaces that data they would dangle, so the list and its count must be emptied with it.
    layer->pendingSpawns.push_back(first.entries->front().get());
    layer->pendingCount = 1;
    layer->refreshData();
    EXPECT_TRUE(layer->pendingSpawns.empty());
    EXPECT_EQ(layer->pendingCount, 0);
    EXPECT_EQ(layer->missileIds, nullptr);
    // With the battle unfrozen the spawn step really runs; a pointer left over from the old
    // segment would be followed here.
    layer->battleFrozen = false;
    layer->addEnemyPlane(0.5f);
}

TEST_F(EndlessTest, MissingOrEmptySegmentFilesGiveWayToAnother) {
    const std::filesystem::path folder = saves / "override";
    std::filesystem::create_directories(folder / "json" / "endless");
    // Empty files shadow segments 1 to 3 of the first range, 1 to 4, so number 4 is the only one
    // that can still be loaded.
    for (int s = 1; s <= 3; ++s) {
        std::ofstream(folder / "json" / "endless" / ("endless00" + std::to_string(s) + ".json"))
            << "";
    }
    // The folder has to be on the search path before start, because the first segment is chosen
    // during loading.
    engine::FileUtils::getInstance()->addSearchPath(folder.string(), true);
    PlaneLayerEndless* layer = start(0);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->usedSegments.back(), 4);
    ASSERT_NE(PlaneLayer::stageData, nullptr);
    EXPECT_FALSE(PlaneLayer::stageData->empty());
    // The pool's first range used up, the next segment plays the one file there again.
    layer->refreshData();
    EXPECT_EQ(layer->usedSegments.back(), 4);
    EXPECT_EQ(layer->segmentCount, 2);
}

// The run that never starts costs nothing: the start item and the held buff stay.
TEST_F(EndlessTest, WithoutAnySegmentTheLoadingScreenGoesBackToTheStartPage) {
    MyUtil::saveUserInfoByType(USER_ENDLESS_START_NUM, 3, 0);
    settings()->setIntegerForKey("buffer", 2);
    const std::filesystem::path folder = saves / "override";
    std::filesystem::create_directories(folder / "json" / "endless");
    // Shadows the whole pool with empty files: 1 to 4, 101 to 104 and 201 to 212.
    for (const int first : {1, 101, 201}) {
        for (int s = first; s < first + (first == 201 ? 12 : 4); ++s) {
            char name[32];
            std::snprintf(name, sizeof name, "endless%03d.json", s);
            std::ofstream(folder / "json" / "endless" / name) << "";
        }
    }
    engine::FileUtils::getInstance()->addSearchPath(folder.string(), true);
    // The loading screen is added by hand because start would record a failure when no battle
    // appears.
    UIScene* ui = UIScene::getInstance();
    engine::Director::getInstance()->runWithScene(ui);
    host.step();
    ui->addChild(StageLoading::createWithParam(0, 0, StageLoading::kEndlessMode), 50,
                 UIScene::kLoadingTag);
    // The wait is for the loading screen to remove itself, as that is the one end this run can
    // reach.
    ASSERT_TRUE(
        host.stepUntil([ui] { return ui->getChildByTag(UIScene::kLoadingTag) == nullptr; }, 600));
    EXPECT_EQ(battle(), nullptr);
    EXPECT_NE(ui->getChildByTag(UIScene::kStartPageTag), nullptr);
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ENDLESS_START_NUM, 0), 3);
    EXPECT_EQ(settings()->getIntegerForKey("buffer", 0), 2);
}

TEST_F(EndlessTest, StartItemsCarryTheFighterThroughThirteenGroupsWithoutCollisions) {
    MyUtil::saveUserInfoByType(USER_ENDLESS_START_NUM, 3, 0);
    settings()->setIntegerForKey("buffer", 2);
    // The buff is passed as an argument as well as stored under its key; the run spends one start
    // item of three and resets the stored buff to 0.
    PlaneLayerEndless* layer = start(2);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ENDLESS_START_NUM, 0), 2);
    EXPECT_EQ(settings()->getIntegerForKey("buffer", -1), 0) << "the buff serves this run";
    EXPECT_EQ(layer->sprintGroupsLeft, PlaneLayerEndless::kSprintGroups);
    EXPECT_FALSE(layer->canControl);
    EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::collisionDetection)));
    // The sprint counts groups rather than seconds, so the wait is on the counter, with 7200 steps
    // as its limit.
    ASSERT_TRUE(host.stepUntil([layer] { return layer->sprintGroupsLeft == 0; }, 60 * 120));
    host.advance(0.2);
    EXPECT_TRUE(layer->isScheduled(schedule_selector(PlaneLayer::collisionDetection)));
    EXPECT_TRUE(layer->myPlane->getLauchBullet());
    EXPECT_FLOAT_EQ(layer->scrollSpeed, 100);
    // Collisions, firing and the scroll speed are checked shortly after the last group; steering
    // is given another second to come back.
    host.advance(1.0);
    EXPECT_TRUE(layer->canControl);
}

// The fresh save folder holds no start items, so no sprint opens the run and the fighter can be
// steered and hit at once.
TEST_F(EndlessTest, WithoutStartItemsTheFighterIsSteeredAndCollidesFromTheStart) {
    PlaneLayerEndless* layer = start(0);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->sprintGroupsLeft, 0);
    EXPECT_TRUE(layer->canControl);
    EXPECT_TRUE(layer->isScheduled(schedule_selector(PlaneLayer::collisionDetection)));
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ENDLESS_START_NUM, 0), 0);
}

TEST_F(EndlessTest, OneEndItemBuysOneFinalSprintPerRun) {
    MyUtil::saveUserInfoByType(USER_ENDLESS_END_NUM, 2, 0);
    PlaneLayerEndless* layer = start(0);
    ASSERT_NE(layer, nullptr);
    host.advance(3.0);
    layer->gameOver();
    EXPECT_TRUE(layer->finalSprintUsed);
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ENDLESS_END_NUM, 0), 1);
    EXPECT_TRUE(layer->myPlane->alive);
    // The end item keeps the fighter alive but takes damage off, so nothing can hit it in the
    // second before the sprint begins.
    EXPECT_FALSE(layer->myPlane->damageEnabled);
    // The sprint does not start inside gameOver itself; by the end of this wait its groups are set
    // and the enemy planes are gone.
    host.advance(1.1);
    EXPECT_EQ(layer->sprintGroupsLeft, PlaneLayerEndless::kSprintGroups);
    EXPECT_TRUE(Global::getInstance()->enemyPlanes.empty());

    // A second fatal hit in the same run ends it, whatever is left.
    layer->gameOver();
    EXPECT_FALSE(layer->myPlane->alive);
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ENDLESS_END_NUM, 0), 1);
    // The result dialog also comes with a delay, so it is looked for only after this wait.
    host.advance(1.1);
    GameResultLayer* result = childOfType<GameResultLayer>(layer);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getLocalZOrder(), 5000);
}

TEST_F(EndlessTest, WithoutEndItemsTheFirstFatalHitEndsTheRun) {
    PlaneLayerEndless* layer = start(0);
    ASSERT_NE(layer, nullptr);
    layer->gameOver();
    EXPECT_FALSE(layer->myPlane->alive);
    EXPECT_FALSE(layer->finalSprintUsed);
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ENDLESS_END_NUM, 0), 0);
}

// This dialog is there as soon as the call returns, and it lies at z 100000, where the one after a
// fatal hit lies at 5000.
TEST_F(EndlessTest, QuittingWhileTheFighterLivesShowsTheFailureDialog) {
    PlaneLayerEndless* layer = start(0);
    ASSERT_NE(layer, nullptr);
    layer->gameOverResultDialog();
    GameResultLayer* result = childOfType<GameResultLayer>(layer);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getLocalZOrder(), 100000);
}

// The return from the run, with the settings key "rank_up" stored or not.
void EndlessTest::returnFromRun(bool rankUp) {
    PlaneLayerEndless* layer = start(0);
    ASSERT_NE(layer, nullptr);
    if (rankUp) {
        settings()->setBoolForKey("rank_up", true);
    }
    layer->gameResultBack(true, true);
    // The switch to the loading screen takes a moment after gameResultBack, so the scene is
    // searched only after this wait.
    host.advance(0.6);
    auto* loading =
        dynamic_cast<StageLoading2*>(UIScene::getInstance()->getChildByTag(UIScene::kLoadingTag));
    ASSERT_NE(loading, nullptr);
    // The flag of the loading screen mirrors the stored key: true when it was set, false when the
    // key is absent.
    EXPECT_EQ(loading->flag, rankUp);
    EXPECT_EQ(loading->target, StageLoading2::kEndlessReturnTarget);
}

TEST_F(EndlessTest, WithoutTheRankUpKeyTheReturnAsksForNoPopUp) {
    returnFromRun(false);
}

TEST_F(EndlessTest, TheStoredRankUpKeyGoesToTheLoadingScreen) {
    returnFromRun(true);
}

// A run with buff 4 of the shipped table: fighter 101 on trial.
void EndlessTest::trialRun(bool owned) {
    // Written before start, because the owned fighters are read once and then kept.
    ownFighters(owned ? std::vector<int>{100, 101} : std::vector<int>{100});
    PlaneLayerEndless* layer = start(4);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->myPlane->host->getFid(), 101);
    // For a fighter not owned the settings hold its id 101 and true. For an owned one neither key
    // is written, so the defaults given here, 0 and false, come back.
    EXPECT_EQ(settings()->getIntegerForKey("buyPlaneId", 0), owned ? 0 : 101);
    EXPECT_EQ(settings()->getBoolForKey("buyPlaneState", false), !owned);
}

TEST_F(EndlessTest, ATrialOfAFighterNotOwnedIsRememberedForTheStartPage) {
    trialRun(false);
}

TEST_F(EndlessTest, ATrialOfAnOwnedFighterWritesNoSettings) {
    trialRun(true);
}

TEST_F(EndlessTest, AScoreBuffAddsItsPercentToTheFightersMultiplier) {
    // Levels 6, 1, 1 and 1: a multiplier of 1.05.
    ownFighters({100}, 6);
    PlaneLayerEndless* layer = start(1);
    ASSERT_NE(layer, nullptr);
    EXPECT_NEAR(layer->myPlane->getScore_k(), 1.05f, 1e-5);
    // The buff's 20 percent is added to the fighter's multiplier, 1.05 + 0.20 = 1.25; multiplying
    // the two would give 1.26.
    EXPECT_NEAR(layer->scoreMultiplier, 1.25f, 1e-5);
}

// With an id the buff table lacks the run still starts, on fighter 100 and with rewards left at
// their single amount.
TEST_F(EndlessTest, AStaleBuffIdFliesWithoutABuff) {
    PlaneLayerEndless* layer = start(99);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->myPlane, nullptr);
    EXPECT_EQ(layer->myPlane->host->getFid(), 100);
    EXPECT_EQ(layer->rewardMultiplier, 1);
}

TEST_F(EndlessTest, ChestsDropAtATwentyPointRisingChanceUntilFiveAreCounted) {
    PlaneLayerEndless* layer = start(0);
    ASSERT_NE(layer, nullptr);
    ASSERT_FALSE(layer->bosses.empty() && PlaneLayer::stageData->back()->kind >= 1);
    // The chest drop is tried with a boss in the list, so one is put there if the segment has not
    // brought its own yet.
    if (layer->bosses.empty()) {
        layer->bosses.pushBack(
            BossPlane::createBossWithType(1, MyUtil::getPlaneById(1950), layer, 2));
    }
    // The n-th boss death without a drop drops for a roll of 0 to 20 n: 21, 41, 61, 81, 100 %.
    int drops = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        for (int deaths = 1; deaths <= 5; ++deaths) {
            // Seeding twice with the same number lets the test draw the roll the layer will draw
            // next, so the outcome can be predicted instead of sampled.
            std::srand(seed);
            const int roll = static_cast<int>(RandomPick::indexForDraw(std::rand(), 100));
            std::srand(seed);
            // The chance as it stands before the n-th death. The call raises it by 20 first, so
            // for the third death 40 becomes 60 and rolls 0 to 60 drop.
            layer->chestChance = 20 * (deaths - 1);
            layer->chestCount = 0;
            layer->baoXiangDiaoluo();
            // A drop sets the chance back to 0, while a miss leaves it at its raised value of at
            // least 20, so zero marks a drop.
            const bool dropped = layer->chestChance == 0;
            EXPECT_EQ(dropped, roll <= 20 * deaths) << seed << " " << deaths;
            drops += dropped ? 1 : 0;
        }
    }
    // At the fifth death the chance is 100 and a roll is at most 99, so the 60 seeds alone give 60
    // drops. More than that shows that lower chances drop too.
    EXPECT_GT(drops, 60);
    layer->chestChance = 80;
    layer->chestCount = 5;
    layer->baoXiangDiaoluo();
    // With five chests counted the chance still rises from 80 to 100, but no drop follows, or it
    // would be back at 0.
    EXPECT_EQ(layer->chestChance, 100);
}

TEST_F(EndlessTest, TheChestCounterShowsTheSignThenTheDigits) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/ui/num1.plist");
    PlaneLayerEndless* layer = start(0);
    ASSERT_NE(layer, nullptr);
    layer->addBaoXiangNum(12);
    std::string frames;
    // Starting below zero lets the first sprite stand at 0. The rising positions then show that
    // child order is also the order from left to right.
    float x = -1;
    for (engine::Node* child : layer->chestDigits->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        frames += sprite->getSpriteFrame()->getName() + " ";
        EXPECT_GT(sprite->getPositionX(), x);
        x = sprite->getPositionX();
    }
    EXPECT_EQ(frames, "num4_x.png num4_1.png num4_2.png ");
}

TEST_F(EndlessTest, ABackgroundWithoutLayersKeepsTheSkySlow) {
    PlaneLayerEndless* layer = start(0);
    ASSERT_NE(layer, nullptr);
    BackgroudModel* background = StageInfo::getInstance()->bgModel;
    ASSERT_NE(background, nullptr);
    // Copied by value, because the model belongs to the shared StageInfo and its list is emptied
    // in place. The copy is put back for the second half of the test.
    const std::vector<float> speeds = *background->layerSpeeds;
    background->layerSpeeds->clear();
    layer->addSkyBackground();
    EXPECT_FLOAT_EQ(layer->skySpeed, 3);
    *background->layerSpeeds = speeds;
    layer->addSkyBackground();
    // With layers present the sky moves at 3 times the slowest layer's speed; without them the
    // factor is 1.
    EXPECT_FLOAT_EQ(layer->skySpeed, 3 * *std::min_element(speeds.begin(), speeds.end()));
}

TEST_F(EndlessTest, TheNextSegmentIsLoadedWhenTheBattleResumesAfterTheLastFormation) {
    PlaneLayerEndless* layer = start(0);
    ASSERT_NE(layer, nullptr);
    host.advance(3.0);
    // Puts the layer in the state at the end of a bonus sprint: stage cleared, battle frozen, no
    // jewels or formations left. The next call of addRandomProp then has nothing to add and moves
    // on to the next segment.
    layer->stageCleared = true;
    layer->battleFrozen = true;
    layer->sprintJewelsLeft = 0;
    layer->sprintFormationsLeft = 0;
    layer->addRandomProp(0);
    EXPECT_EQ(layer->segmentCount, 2);
    EXPECT_TRUE(layer->changingBackground);
    EXPECT_TRUE(layer->sprintSlowing);
    // The segment is loaded at once, but the battle stays frozen while the sprint slows; about a
    // second later collisions and the stage groups are running again.
    host.advance(1.1);
    EXPECT_FALSE(layer->stageCleared);
    EXPECT_FALSE(layer->battleFrozen);
    EXPECT_TRUE(layer->isScheduled(schedule_selector(PlaneLayer::collisionDetection)));
    EXPECT_TRUE(layer->isScheduled(schedule_selector(PlaneLayer::updateStageGroup)));
}

}  // namespace
