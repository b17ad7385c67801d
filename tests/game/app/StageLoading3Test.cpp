/*
 * Checks the loading screen that leads from the launched game to the title screen. ObservedLoading
 * runs the real StageLoading3 and records the number of title screens after each load completion,
 * so the tests can tell which completion opened the title. The parameterized test varies how many
 * completions run per frame and which files are loaded beforehand; the outcome must be the same
 * each time. Other tests cover the layout, the closing movement, touch blocking and muted effects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameLaunchFixture.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/services/AudioEngine.h"
#include "game/app/AudioUtil.h"
#include "game/app/StageLoading3.h"

namespace {

// The 25 distinct exports the screen asks for (one of them twice).
std::vector<std::string> expectedExports() {
    // The order matters, as OrderCase refers to these entries by index. This block fills 0 to 16.
    std::vector<std::string> files{
        "animation/barrage_tx/bomb_tx_a.ExportJson",
        "animation/barrage_tx/missile_a.ExportJson",
        "animation/barrage_tx/pb_class_b.ExportJson",
        "animation/ui/warning_boss.ExportJson",
        "animation/ui/prop_1.ExportJson",
        "animation/ui/wareff/war_eff_a.ExportJson",
        "animation/ui/wareff/war_eff_b.ExportJson",
        "animation/skill/skill_a.ExportJson",
        "animation/ui/wareff/war_eff_c.ExportJson",
        "animation/ui/main_ui_tx.ExportJson",
        "animation/ui/gkeff/gk_ui100_eff.ExportJson",
        "animation/ui/battle_map_ui.ExportJson",
        "animation/ui/uieff/gd_charge_ui.ExportJson",
        "animation/barrage_tx/pb_class_a.ExportJson",
        "animation/barrage_tx/barrage_tx_a.ExportJson",
        "animation/ui/uieff/gd_ui_eff_a.ExportJson",
        "animation/ui/uieff/guide.ExportJson",
    };
    // Appends fighter1_1 to fighter1_4 at 17 to 20 and wingman1_1 to wingman1_4 at 21 to 24.
    for (const char* kind : {"fighter", "wingman"}) {
        for (int piece = 1; piece <= 4; ++piece) {
            files.push_back(std::string("animation/fighter/") + kind + "1_" +
                            std::to_string(piece) + ".ExportJson");
        }
    }
    return files;
}

// Counts rather than looks up by tag, since a lookup would hide a second title screen.
int titleCount() {
    int count = 0;
    for (engine::Node* child : UIScene::getInstance()->getChildren()) {
        count += child->getTag() == UIScene::kTitleTag ? 1 : 0;
    }
    return count;
}

// The log is cumulative: one entry once the screen has opened, two once the closing movement has
// begun.
std::size_t loadingEffects() {
    std::size_t count = 0;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getCallLog()) {
        count += call.method == "playEffect" && call.file == "sounds/loading.mp3" ? 1 : 0;
    }
    return count;
}

// The screen as the logo makes it, noting how many title screens exist after each completion.
class ObservedLoading : public StageLoading3 {
  public:
    // Follows the engine's create pattern: a failed init releases the object and gives null, a
    // good one is handed to the autorelease pool, so a caller who wants to keep it must retain it.
    static ObservedLoading* create() {
        auto* screen = new ObservedLoading();
        if (!screen->init()) {
            screen->release();
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }

    // Counts after the base handler has run, so that an entry includes a title opened by that same
    // completion.
    void loadArmCallBack(float progress) override {
        StageLoading3::loadArmCallBack(progress);
        titlesAfterEach.push_back(titleCount());
    }

    engine::Armature* animation() const { return loadingArmature; }

    // One entry per completion, in order of arrival.
    std::vector<int> titlesAfterEach;
};

// A node below the loading screen that claims every touch that reaches it.
engine::Node* addTouchProbe(int* touches) {
    // The listener takes its priority from the probe's place in the scene, and 400 puts it under
    // the loading screen at 500. The counter is written through the pointer, so it must outlive
    // the taps.
    engine::Node* probe = engine::Node::create();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [touches](engine::Touch*, engine::Event*) {
        ++*touches;
        // True claims the touch.
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, probe);
    UIScene::getInstance()->addChild(probe, 400);
    return probe;
}

class StageLoading3Test : public GameLaunchFixture {
  protected:
    void SetUp() override {
        GameLaunchFixture::SetUp();
        ASSERT_TRUE(launch());
    }

    // What the logo's touch does, with the observed screen.
    void openScreen() {
        // Held in a RefPtr, as the scene lets go of the screen when it closes while the tests go
        // on reading its records.
        screen = ObservedLoading::create();
        ASSERT_NE(screen.get(), nullptr);
        UIScene::getInstance()->addChild(screen.get(), 500, UIScene::kLoadingTag);
        engine::Director::getInstance()->replaceScene(UIScene::getInstance());
    }

    bool screenOpen() const { return screen->getParent() != nullptr; }

    // False if the screen is still open after 600 frames.
    bool waitUntilClosed() {
        return host.stepUntil([this] { return !screenOpen(); }, 600);
    }

    engine::RefPtr<ObservedLoading> screen;
};

TEST_F(StageLoading3Test, BuildsTheSharedFrame) {
    // With one completion a frame, loading is far from done after the single step below, so the
    // opening state can be examined.
    host.setMainThreadTasksPerFrame(1);
    openScreen();
    host.step(1);
    ASSERT_EQ(screen->getChildrenCount(), 3u);

    // Children are in z order: the blocker at -1, the animation at 10 and the tip at 200.
    auto* blocker = dynamic_cast<engine::Menu*>(screen->getChildren().at(0));
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->getLocalZOrder(), -1);
    EXPECT_EQ(blocker->getPosition(), engine::Vec2(240, 427));
    ASSERT_EQ(blocker->getChildrenCount(), 1u);
    // The blocker's item covers the whole 480 by 854 screen, and its centre is the menu's
    // position, 240 by 427. That is what catches touches anywhere.
    EXPECT_EQ(blocker->getChildren().at(0)->getContentSize(), engine::Size(480, 854));

    engine::Armature* animation = screen->animation();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getParent(), screen.get());
    EXPECT_EQ(animation->getLocalZOrder(), 10);
    EXPECT_EQ(animation->getArmatureName(), "loading");
    EXPECT_EQ(animation->getPosition(), engine::Vec2(240, 427));
    EXPECT_EQ(animation->getAnimation()->getCurrentMovementID(), "load1_1");

    auto* tip = dynamic_cast<engine::Label*>(screen->getChildren().at(2));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getLocalZOrder(), 200);
    EXPECT_EQ(tip->getSystemFontName(), "Arial");
    EXPECT_EQ(tip->getSystemFontSize(), 20);
    EXPECT_EQ(tip->getColor(), engine::Color3B(0, 204, 255));
    EXPECT_EQ(tip->getPosition(), engine::Vec2(240, 190));
    // Which tip is shown is not fixed, so the text just has to be one from the list.
    ASSERT_NE(MyUtil::tipsVector, nullptr);
    EXPECT_NE(std::find(MyUtil::tipsVector->begin(), MyUtil::tipsVector->end(), tip->getString()),
              MyUtil::tipsVector->end());

    EXPECT_EQ(loadingEffects(), 1u);
    EXPECT_EQ(titleCount(), 0);
}

// One arrangement of completions: how many main-thread tasks may run per frame, and which files
// are already loaded. The name becomes part of the test name, so it must be unique and made of
// letters, digits or underscores.
struct OrderCase {
    const char* name;
    std::size_t tasksPerFrame;
    // Indices into expectedExports() loaded before the screen opens: their requests complete
    // inside the request, ahead of the others.
    std::vector<int> preloaded;
};

void PrintTo(const OrderCase& order, std::ostream* out) {
    *out << order.name;
}

class StageLoading3OrderTest : public StageLoading3Test,
                               public ::testing::WithParamInterface<OrderCase> {};

TEST_P(StageLoading3OrderTest, TheTitleScreenOpensOnceAfterTheLastCompletion) {
    const std::vector<std::string> files = expectedExports();
    // Must happen before the screen opens, as it sends its requests from then on.
    for (int index : GetParam().preloaded) {
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(files[index]));
    }
    host.setMainThreadTasksPerFrame(GetParam().tasksPerFrame);
    openScreen();
    ASSERT_TRUE(waitUntilClosed());

    // 26 completions for 25 files, because one file is requested twice. The first 25 must find no
    // title screen and the last must find exactly one. Comparing the whole list also catches a
    // missing or surplus completion.
    std::vector<int> expected(26, 0);
    expected.back() = 1;
    EXPECT_EQ(screen->titlesAfterEach, expected);
    // Gives a second title screen 30 frames to turn up.
    host.step(30);
    EXPECT_EQ(titleCount(), 1);
    EXPECT_EQ(loadingEffects(), 2u);
    for (const std::string& file : files) {
        EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->isFileLoaded(file)) << file;
    }
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("num2_0.png"), nullptr);
    // No requested file may be absent, or the count of completions would prove little about
    // loading.
    EXPECT_TRUE(host.getMissingAssets().empty());
}

// Mixed arrangements put early completions at different places in the sequence. Indices 17 to 24
// are the fighter and wingman files. AllButOneLoaded leaves out index 8, war_eff_c, so the title
// has to wait for a file from the middle of the list.
INSTANTIATE_TEST_SUITE_P(
    Orders, StageLoading3OrderTest,
    ::testing::Values(OrderCase{"AllInOneFrame", 0, {}}, OrderCase{"OnePerFrame", 1, {}},
                      OrderCase{"TwoPerFrameSomeLoaded", 2, {0, 8, 12, 24}},
                      OrderCase{"FightersLoaded", 1, {17, 18, 19, 20, 21, 22, 23, 24}},
                      OrderCase{
                          "AllButOneLoaded", 1, {0,  1,  2,  3,  4,  5,  6,  7,  9,  10, 11, 12,
                                                 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
                      OrderCase{"AllLoaded", 0, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(StageLoading3Test, ClosesWithItsClosingMovement) {
    openScreen();
    // The title opens beneath while the screen is still up and plays its closing movement.
    ASSERT_TRUE(host.stepUntil([] { return titleCount() == 1; }, 60));
    EXPECT_TRUE(screenOpen());
    EXPECT_EQ(screen->animation()->getAnimation()->getCurrentMovementID(), "load1_2");
    EXPECT_EQ(loadingEffects(), 2u);
    ASSERT_TRUE(waitUntilClosed());
}

TEST_F(StageLoading3Test, TouchesDuringLoadingReachNothingBelow) {
    host.setMainThreadTasksPerFrame(1);
    openScreen();
    int touches = 0;
    addTouchProbe(&touches);
    // Five frames at one task each leave most of the 26 completions outstanding, so this tap falls
    // within loading.
    host.step(5);
    host.tap(screenCentre());
    ASSERT_TRUE(host.stepUntil([] { return titleCount() == 1; }, 120));
    // The second tap falls in the closing phase and near a corner, so blocking has to last until
    // the screen leaves and reach beyond the centre.
    host.tap(engine::Vec2(10, 840));
    EXPECT_EQ(touches, 0);

    // The same tap now arrives, which shows that the probe works and that the zero above came from
    // the blocking.
    ASSERT_TRUE(waitUntilClosed());
    host.tap(screenCentre());
    EXPECT_EQ(touches, 1);
}

TEST_F(StageLoading3Test, WorksTheSameWithEffectsOff) {
    // Loading must not depend on the sound: the title still opens and the screen still closes,
    // with no effect played.
    AudioUtil::setEffectState(false);
    openScreen();
    ASSERT_TRUE(waitUntilClosed());
    EXPECT_EQ(titleCount(), 1);
    EXPECT_EQ(loadingEffects(), 0u);
}

}  // namespace
