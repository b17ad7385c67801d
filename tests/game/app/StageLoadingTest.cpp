/*
 * Follows StageLoading from the menus into a battle. The fixture builds a title screen with plane
 * previews and a start page; the loading screen plays its intro, clears those menus, reads the
 * script its mode calls for, requests armatures and adds the battle once the timer and the
 * completions are both done. Tests shift the order of those two by preloading files or by slowing
 * the task queue. They also cover endless and try-out modes, scripts without groups, reported
 * level events and the ownership of previews and script.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/Scheduler.h"
#include "game/app/StageLoading.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/battle/scene/PlaneLayerDisplay.h"
#include "game/menu/FirstShowLayer.h"
#include "game/menu/ShouYeLayer.h"

namespace {

// Preloading this list takes the shared battle files out of the wait. Its nine entries also set
// the least number of completions that remain otherwise.
const std::vector<std::string> kBattleArmatures{
    "animation/barrage_tx/bomb_tx_a.ExportJson",
    "animation/barrage_tx/missile_a.ExportJson",
    "animation/barrage_tx/pb_class_b.ExportJson",
    "animation/ui/warning_boss.ExportJson",
    "animation/ui/prop_1.ExportJson",
    "animation/ui/wareff/war_eff_a.ExportJson",
    "animation/ui/wareff/war_eff_b.ExportJson",
    "animation/skill/skill_a.ExportJson",
    "animation/ui/wareff/war_eff_c.ExportJson",
};
// Stage 1's armature enemies, in byte order: two enemy kinds (each twice) and a boss.
const std::vector<std::string> kStageOneEnemies{
    "animation/boss/boss_a.ExportJson",
    "animation/enemy/enemy_a.ExportJson",
    "animation/enemy/enemy_b.ExportJson",
};
// Counted in host frames: menus are cleared on frame 30, the battle can come on frame 48 and the
// screen leaves on frame 68. Tests check the frame before and the frame of a change, so these must
// match the screen's timing.
constexpr int kIntroFrames = 30;
constexpr int kSettleFrames = 18;
constexpr int kClosingFrames = 20;

engine::ArmatureDataManager* store() {
    return engine::ArmatureDataManager::getInstance();
}

class StageLoadingTest : public OneSceneFixture {
  protected:
    void SetUp() override {
        OneSceneFixture::SetUp();
        title = new FirstShowLayer();
        ui->addChild(title, 1, UIScene::kTitleTag);
        // Adding the title to the scene retained it, so the reference from new is given back and
        // the scene alone keeps it alive.
        title->release();
        for (int key : {0, 2}) {
            engine::Node* preview = engine::Node::create();
            // Stands for the reference the showcase owns. The RefPtr below adds the fixture's own,
            // giving a count of 2 once the creation pool has let go. previews[0] belongs to key 0
            // and previews[1] to key 2.
            preview->retain();
            title->planeShowcase[key] = preview;
            previews.emplace_back(preview);
        }
        // A plain node is enough, as the screen finds the page by its tag. It is held so that its
        // parent can be checked after removal.
        startPage = engine::Node::create();
        ui->addChild(startPage.get(), 8, UIScene::kStartPageTag);
    }

    // Held, so that a test can look at the screen after it has left.
    engine::RefPtr<StageLoading> start(int id, int param, int mode) {
        StageLoading* screen = StageLoading::createWithParam(id, param, mode);
        // EXPECT rather than ASSERT, because the function returns a value.
        EXPECT_NE(screen, nullptr);
        ui->addChild(screen, 50, UIScene::kLoadingTag);
        return screen;
    }

    static void preload(const std::vector<std::string>& files) {
        for (const std::string& file : files) {
            ASSERT_TRUE(store()->addArmatureFileInfo(file)) << file;
        }
    }

    // Null until the battle is built. A PlaneLayerDisplay passes the cast too, so the try-out test
    // checks for that type itself.
    PlaneLayer* battle() const {
        return dynamic_cast<PlaneLayer*>(ui->getChildByTag(PlaneLayer::kBattleTag));
    }

    FirstShowLayer* title = nullptr;
    engine::RefPtr<engine::Node> startPage;
    std::vector<engine::RefPtr<engine::Node>> previews;
};

TEST_F(StageLoadingTest, IntroPlaysBeforeTheMenusAreCleared) {
    engine::RefPtr<StageLoading> screen = start(1, 500, StageLoading::kStageMode);
    EXPECT_EQ(loadingMovement(screen.get()), "load1_1");
    // On frame 29 the menus are untouched and no battle armature has been loaded.
    host.step(kIntroFrames - 1);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(startPage->getParent(), ui);
    EXPECT_FALSE(store()->isFileLoaded(kBattleArmatures[0]));

    host.step();
    EXPECT_FALSE(title->isVisible());
    EXPECT_EQ(title->getParent(), ui);
    EXPECT_EQ(startPage->getParent(), nullptr);
    EXPECT_EQ(screen->getParent(), ui);
    // The third plane's preview is let go once; the others stay.
    EXPECT_EQ(title->planeShowcase.at(2), nullptr);
    // Just the fixture's reference is left: one release too few would give 2, and one too many
    // would destroy the node under the fixture.
    EXPECT_EQ(previews[1]->getReferenceCount(), 1u);
    EXPECT_EQ(title->planeShowcase.at(0), previews[0].get());
    EXPECT_EQ(previews[0]->getReferenceCount(), 2u);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(
        "images/ui/war_js_img.plist"));
}

TEST_F(StageLoadingTest, ShowcaseWithoutItsThirdPreviewIsLeftAlone) {
    // Takes back the reference made for the showcase, since erasing the key releases nothing.
    previews[1]->release();
    title->planeShowcase.erase(2);
    start(1, 500, StageLoading::kStageMode);
    host.step(kIntroFrames);
    // The missing key must not be created by the look-up either, as operator[] on a map would do.
    EXPECT_EQ(title->planeShowcase.count(2), 0u);

    // A second battle start finds the key already emptied.
    title->planeShowcase[2] = nullptr;
    // Removes the first screen, so that just the second one acts on the showcase.
    ui->getChildByTag(UIScene::kLoadingTag)->removeFromParent();
    start(1, 500, StageLoading::kStageMode);
    host.step(kIntroFrames);
    EXPECT_EQ(title->planeShowcase.at(2), nullptr);
    EXPECT_EQ(previews[0]->getReferenceCount(), 2u);
}

TEST_F(StageLoadingTest, EnemyArmaturesAreRequestedOnceEachInByteOrder) {
    // One completion a frame, so that files finishing one after another can be told apart.
    host.setMainThreadTasksPerFrame(1);
    engine::RefPtr<StageLoading> screen = start(1, 500, StageLoading::kStageMode);
    std::vector<std::string> loadOrder;
    ASSERT_TRUE(host.stepUntil(
        [&] {
            // Runs between frames and notes a file the first time it is seen loaded. Files already
            // noted are skipped, so loadOrder is the order of loading.
            for (const std::string& file : kStageOneEnemies) {
                if (store()->isFileLoaded(file) &&
                    std::find(loadOrder.begin(), loadOrder.end(), file) == loadOrder.end()) {
                    loadOrder.push_back(file);
                }
            }
            return battle() != nullptr;
        },
        600));
    EXPECT_EQ(loadOrder, kStageOneEnemies);
    // Five enemies share three files, so three requests are expected and not five.
    EXPECT_EQ(screen->planeArmaturesExpected, 3);
    EXPECT_EQ(screen->planeArmaturesLoaded, 3);
    EXPECT_EQ(battle()->stageId, 1);
    // In stage mode the second argument of start becomes the stage power.
    EXPECT_FLOAT_EQ(battle()->stagePower, 500.0f);
    EXPECT_EQ(battle()->getLocalZOrder(), 1);
    ASSERT_NE(PlaneLayer::stageData, nullptr);
    EXPECT_EQ(PlaneLayer::stageData->size(), 2u);
    // Reported once, with the stage id in the name and 0 as the event code.
    EXPECT_EQ(levelEvents(), (std::vector<std::pair<std::string, int>>{{"stage_1", 0}}));
}

TEST_F(StageLoadingTest, BattleWaitsForTheTimerWhenEverythingIsLoaded) {
    preload(kBattleArmatures);
    preload(kStageOneEnemies);
    start(1, 500, StageLoading::kStageMode);
    host.step(kIntroFrames);
    EXPECT_FALSE(title->isVisible());
    // Frame 47: with everything loaded, the timer alone still holds the battle back.
    host.step(kSettleFrames - 1);
    EXPECT_EQ(battle(), nullptr);
    host.step();
    EXPECT_NE(battle(), nullptr);
    EXPECT_EQ(levelEvents().size(), 1u);
    // Runs well past the closing movement, to show that no second battle is added.
    host.step(120);
    EXPECT_EQ(childrenTagged(PlaneLayer::kBattleTag), 1);
}

TEST_F(StageLoadingTest, BattleWaitsForTheLastCompletionWhenItComesAfterTheTimer) {
    preload(kStageOneEnemies);
    host.setMainThreadTasksPerFrame(1);
    engine::RefPtr<StageLoading> screen = start(1, 500, StageLoading::kStageMode);
    host.step(kIntroFrames - 1);
    // Tasks queued ahead hold the battle armatures' completions back past the timer.
    for (int i = 0; i < 2 * kSettleFrames; ++i) {
        engine::Director::getInstance()->getScheduler()->runOnMainThread([] {});
    }
    // At most 19 of the 36 empty tasks have run by now, so the intro and timer are over while the
    // completions are still queued.
    host.step(1 + kSettleFrames);
    EXPECT_EQ(screen->introDone, 1);
    EXPECT_EQ(battle(), nullptr);
    const int waited = framesUntil([&] { return battle() != nullptr; });
    // At least 17 empty tasks and then the nine battle completions are left, one a frame, which is
    // more than 18 frames.
    EXPECT_GT(waited, kSettleFrames);
    host.step(120);
    EXPECT_EQ(childrenTagged(PlaneLayer::kBattleTag), 1);
}

TEST_F(StageLoadingTest, StageOfSpriteEnemiesBuildsTheBattleOnceInTheSamePass) {
    preload(kBattleArmatures);
    engine::RefPtr<StageLoading> screen = start(2, 80, StageLoading::kStageMode);
    // Stage 2 has no enemy armatures to wait for, so no enemy completion can trigger the battle.
    // It must be there on frame 48 all the same.
    host.step(kIntroFrames + kSettleFrames);
    ASSERT_NE(battle(), nullptr);
    EXPECT_EQ(screen->planeArmaturesExpected, 0);
    EXPECT_EQ(battle()->stageId, 2);
    host.step(120);
    EXPECT_EQ(childrenTagged(PlaneLayer::kBattleTag), 1);
}

TEST_F(StageLoadingTest, ScriptWithoutGroupsReturnsToTheStageMapWithoutABattle) {
    // Empty groups, no file at all, no group list.
    for (int stage : {3, 4, 5}) {
        SCOPED_TRACE(stage);
        engine::RefPtr<StageLoading> screen = start(stage, 0, StageLoading::kStageMode);
        // The screen must close by itself when there is no battle to build.
        framesUntil([&] { return screen->getParent() == nullptr; });
        EXPECT_EQ(battle(), nullptr);
        auto* page = dynamic_cast<ShouYeLayer*>(ui->getChildByTag(UIScene::kStartPageTag));
        ASSERT_NE(page, nullptr) << "the player is left on a hidden title screen";
        EXPECT_TRUE(page->isVisible());
        EXPECT_FALSE(page->homeShown) << "a stage is started from the stage map";
        // Cleared so that the next round cannot mistake this page for its own.
        page->removeFromParent();
        EXPECT_EQ(screen->planeArmaturesExpected, 0);
        // The log grows over the three rounds, so the last entry is the current stage's. The start
        // is reported even though no battle follows.
        EXPECT_EQ(levelEvents().back(),
                  (std::pair<std::string, int>{"stage_" + std::to_string(stage), 0}));
    }
}

TEST_F(StageLoadingTest, EndlessModeReadsNoScriptAndRequestsNoEnemies) {
    engine::RefPtr<StageLoading> screen = start(0, 3, StageLoading::kEndlessMode);
    framesUntil([&] { return screen->getParent() == nullptr; });
    // No script is read in this mode, so the shared pointer stays null.
    EXPECT_EQ(PlaneLayer::stageData, nullptr);
    for (const std::string& file : kStageOneEnemies) {
        EXPECT_FALSE(store()->isFileLoaded(file));
    }
    EXPECT_EQ(levelEvents(), (std::vector<std::pair<std::string, int>>{{"stage_wujin", 0}}));
}

TEST_F(StageLoadingTest, TryOutReadsTheFighterScript) {
    engine::RefPtr<StageLoading> screen = start(101, 0, StageLoading::kTryOutMode);
    framesUntil([&] { return battle() != nullptr; });
    EXPECT_NE(dynamic_cast<PlaneLayerDisplay*>(battle()), nullptr);
    EXPECT_EQ(battle()->stageId, 101);
    // Power comes from the display's constant, not from the 0 passed to start.
    EXPECT_FLOAT_EQ(battle()->stagePower, PlaneLayerDisplay::kStagePower);
    ASSERT_NE(PlaneLayer::stageData, nullptr);
    EXPECT_EQ(PlaneLayer::stageData->size(), 1u);
    EXPECT_FALSE(store()->isFileLoaded(kStageOneEnemies[1]));
    // Trying out a plane is not a level start, so nothing is reported.
    EXPECT_TRUE(levelEvents().empty());
    framesUntil([&] { return screen->getParent() == nullptr; });
}

TEST_F(StageLoadingTest, EffectsAreSwappedAndTheScreenClosesAfterItsLastMovement) {
    preload(kBattleArmatures);
    engine::RefPtr<StageLoading> screen = start(2, 80, StageLoading::kStageMode);
    host.step(kIntroFrames + kSettleFrames);
    ASSERT_NE(battle(), nullptr);
    EXPECT_EQ(loadingMovement(screen.get()), "load1_2");
    bool warEffectsLoaded = false;
    // Looks for one war sound among the preload calls, as a sign that the battle's effects were
    // brought in.
    for (const engine::AudioCall& call : host.getAudioLog()) {
        warEffectsLoaded |= call.method == "preloadEffect" && call.file == "sounds/bomb1.mp3";
    }
    EXPECT_TRUE(warEffectsLoaded);
    // The closing movement has run for 19 frames and the screen is still up; the 20th removes it.
    host.step(kClosingFrames - 1);
    EXPECT_EQ(screen->getParent(), ui);
    host.step();
    EXPECT_EQ(screen->getParent(), nullptr);
    // The battle under the screen has sounds of its own (its super skill's ready chime).
    std::vector<std::string> screenEffects = playedEffects();
    // Drops the battle's chime, leaving one loading sound for the opening and one for the closing.
    screenEffects.erase(std::remove(screenEffects.begin(), screenEffects.end(), "sounds/js1.mp3"),
                        screenEffects.end());
    EXPECT_EQ(screenEffects,
              (std::vector<std::string>{"sounds/loading.mp3", "sounds/loading.mp3"}));
}

TEST_F(StageLoadingTest, RemovingTheBattleFreesItsScript) {
    preload(kBattleArmatures);
    start(2, 80, StageLoading::kStageMode);
    framesUntil([&] { return battle() != nullptr; });
    ASSERT_NE(PlaneLayer::stageData, nullptr);
    // The test holds no reference to the battle, so taking it off the scene lets it die, and its
    // script goes with it.
    battle()->removeFromParent();
    host.step();
    EXPECT_EQ(PlaneLayer::stageData, nullptr);
}

}  // namespace
