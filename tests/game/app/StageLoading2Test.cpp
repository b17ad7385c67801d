/*
 * Follows StageLoading2 from the battle back to the menus, frame by frame. The fixture puts a
 * title screen and a battle on the one scene; the loading screen is added above them, removes the
 * battle when its intro ends, opens a start page set up for its target and then leaves. The page
 * needs both a timer and the armature completions, so separate tests make each of the two come
 * last. Page choices are read back from the settings store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/Scheduler.h"
#include "engine/services/SettingsStore.h"
#include "game/app/StageLoading2.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MyUtil.h"
#include "game/menu/ShouYeLayer.h"

namespace {

// Frame counts for host.step. The battle goes on frame 30, the page can open 18 frames later, on
// frame 48, and the screen is gone within 20 more. Tests step to one frame before a boundary and
// then across it, so these must match the screen's own timing.
constexpr int kIntroFrames = 30;
constexpr int kSettleFrames = 18;
constexpr int kClosingFrames = 20;

// Loading these ahead leaves the timer as the one thing the page still waits for.
const std::vector<std::string> kMenuArmatures{
    "animation/ui/main_ui_tx.ExportJson",      "animation/ui/gkeff/gk_ui100_eff.ExportJson",
    "animation/ui/battle_map_ui.ExportJson",   "animation/ui/uieff/gd_charge_ui.ExportJson",
    "animation/fighter/fighter1_1.ExportJson", "animation/fighter/wingman1_1.ExportJson",
    "animation/fighter/fighter1_2.ExportJson", "animation/fighter/wingman1_2.ExportJson",
    "animation/fighter/fighter1_3.ExportJson", "animation/fighter/wingman1_3.ExportJson",
    "animation/fighter/fighter1_4.ExportJson", "animation/fighter/wingman1_4.ExportJson",
};

engine::SettingsStore* settings() {
    return engine::SettingsStore::getInstance();
}

class StageLoading2Test : public OneSceneFixture {
  protected:
    void SetUp() override {
        OneSceneFixture::SetUp();
        title = engine::Layer::create();
        ui->addChild(title, 1, UIScene::kTitleTag);
        // The script is loaded before the layer is created, and is freed again when the layer
        // dies.
        PlaneLayer::stageData = MyUtil::getStageListInfo("stage/stage02.json");
        PlaneLayer* layer = PlaneLayer::create(2, 80.0f);
        ASSERT_NE(layer, nullptr);
        ui->addChild(layer, 1, PlaneLayer::kBattleTag);
        // This extra reference keeps the battle alive after the screen removes it, so that tests
        // can still ask for its parent. The script stays loaded for as long.
        battle = layer;
    }

    // Held, so that a test can look at the screen after it has left.
    engine::RefPtr<StageLoading2> start(int target, bool flag) {
        StageLoading2* screen = StageLoading2::createWithParam(target, flag);
        // An ASSERT cannot be used here, as it needs a function that returns void.
        EXPECT_NE(screen, nullptr);
        ui->addChild(screen, 100, UIScene::kLoadingTag);
        return screen;
    }

    // Null while no page is open, which lets the tests wait on it.
    ShouYeLayer* startPage() const {
        return dynamic_cast<ShouYeLayer*>(ui->getChildByTag(UIScene::kStartPageTag));
    }

    engine::Node* title = nullptr;
    engine::RefPtr<engine::Node> battle;
};

TEST_F(StageLoading2Test, EachTargetReopensItsPage) {
    struct Case {
        int target;
        bool homeShown;
        int endlessEntry;
    };
    for (const Case& each : {Case{StageLoading2::kStageMapTarget, false, 0},
                             Case{StageLoading2::kEndlessReturnTarget, true, 1},
                             Case{StageLoading2::kStartPageTarget, true, 0}}) {
        SCOPED_TRACE(each.target);
        // A page left from the round before would end the wait below at once and be checked in
        // place of the new one.
        if (ShouYeLayer* old = startPage()) {
            old->removeFromParent();
        }
        engine::RefPtr<StageLoading2> screen = start(each.target, false);
        framesUntil([&] { return startPage() != nullptr; });
        EXPECT_EQ(startPage()->homeShown, each.homeShown);
        EXPECT_EQ(startPage()->endlessEntry, each.endlessEntry);
        EXPECT_EQ(startPage()->getLocalZOrder(), 8);
        // The page opens under the closing animation; the title screen stays hidden.
        EXPECT_EQ(loadingMovement(screen.get()), "load1_2");
        EXPECT_FALSE(title->isVisible());
        EXPECT_EQ(AudioUtil::currentMusic, "menubg.mp3");
        // The held reference keeps the screen valid once it has left the scene.
        framesUntil([&] { return screen->getParent() == nullptr; });
        EXPECT_EQ(childrenTagged(UIScene::kStartPageTag), 1);
    }
}

TEST_F(StageLoading2Test, IntroRemovesTheBattleAndFreesItsScript) {
    start(StageLoading2::kStageMapTarget, true);
    // Frame 29, the last one on which the battle and the title must still show.
    host.step(kIntroFrames - 1);
    EXPECT_EQ(battle->getParent(), ui);
    EXPECT_TRUE(title->isVisible());
    host.step();
    EXPECT_EQ(battle->getParent(), nullptr);
    EXPECT_FALSE(title->isVisible());
    // Drops the last reference, which destroys the battle and with it the shared script.
    battle = nullptr;
    EXPECT_EQ(PlaneLayer::stageData, nullptr);
}

TEST_F(StageLoading2Test, EndlessReturnTurnsTheCarouselToTheBoughtPlane) {
    struct Case {
        bool bought;
        int planeId;
        int page;
    };
    // Each plane id maps to a carousel page: 103 to 3, 101 to 4, 102 to 2. Plane 100 and the
    // unknown 555 both give 0.
    const std::vector<Case> cases{
        {true, 103, 3},
        {true, 101, 4},
        {true, 102, 2},
        {true, 100, 0},
        {true, 555, 0},
        // Nothing bought: the page stays as it was.
        {false, 103, 7},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.planeId);
        // Starts from 7, a page none of the planes maps to, so an untouched setting can be told
        // from a written one.
        settings()->setIntegerForKey("page", 7);
        settings()->setBoolForKey("buyPlaneState", each.bought);
        settings()->setIntegerForKey("buyPlaneId", each.planeId);
        engine::RefPtr<StageLoading2> screen = start(StageLoading2::kEndlessReturnTarget, false);
        framesUntil([&] { return screen->getParent() == nullptr; });
        EXPECT_EQ(settings()->getIntegerForKey("page", -1), each.page);
    }
}

TEST_F(StageLoading2Test, OtherTargetsLeaveThePageAlone) {
    // A page the start page's carousel keeps as it is (plane 103), apart from bought plane 102's.
    settings()->setIntegerForKey("page", 3);
    // A purchase is recorded, so the endless return would turn the page to 2. These targets must
    // leave it at 3.
    settings()->setBoolForKey("buyPlaneState", true);
    settings()->setIntegerForKey("buyPlaneId", 102);
    for (int target :
         {int{StageLoading2::kStageMapTarget}, int{StageLoading2::kStartPageTarget}, 9}) {
        engine::RefPtr<StageLoading2> screen = start(target, false);
        framesUntil([&] { return screen->getParent() == nullptr; });
        EXPECT_EQ(settings()->getIntegerForKey("page", -1), 3);
    }
}

TEST_F(StageLoading2Test, PageOpensAfterTheTimerWhenTheMenuArmaturesAreLoaded) {
    for (const std::string& file : kMenuArmatures) {
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file));
    }
    start(StageLoading2::kStartPageTarget, false);
    // Stops on frame 47, one short of the timer.
    host.step(kIntroFrames + kSettleFrames - 1);
    EXPECT_EQ(startPage(), nullptr);
    host.step();
    EXPECT_NE(startPage(), nullptr);
}

TEST_F(StageLoading2Test, PageOpensOnceWhenTheLastCompletionComesAfterTheTimer) {
    host.setMainThreadTasksPerFrame(1);
    engine::RefPtr<StageLoading2> screen = start(StageLoading2::kStageMapTarget, true);
    host.step(kIntroFrames - 1);
    // Queued on frame 29, ahead of the completions that the end of the intro brings. At one task a
    // frame, the next 19 frames clear at most 19 of these 36, so at least 17 remain when the timer
    // runs out.
    for (int i = 0; i < 2 * kSettleFrames; ++i) {
        engine::Director::getInstance()->getScheduler()->runOnMainThread([] {});
    }
    // One frame ends the intro and 18 run the timer down. The page must still be missing, as the
    // completions are outstanding.
    host.step(1 + kSettleFrames);
    EXPECT_TRUE(screen->introDone);
    EXPECT_EQ(startPage(), nullptr);
    EXPECT_GT(framesUntil([&] { return startPage() != nullptr; }), kSettleFrames);
    host.step(kClosingFrames);
    EXPECT_EQ(screen->getParent(), nullptr);
    // Neither the late completion nor the earlier timer may open a second page.
    EXPECT_EQ(childrenTagged(UIScene::kStartPageTag), 1);
}

}  // namespace
