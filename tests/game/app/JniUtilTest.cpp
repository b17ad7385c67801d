/*
 * Covers the device id, the achievement banner, the new player overlay and the fixed feature
 * switches of JniUtil. The id tests control the random seed and the settings store, while the
 * banner tests step frames to follow its timeline. The overlay tests put a touch-recording layer
 * underneath and tap points to see which ones get through. Positions assume a screen 480 wide and
 * 854 high, with its centre at (240, 427).
 */
#include "game/app/JniUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "engine/armature/Armature.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/data/RandomPick.h"

namespace {

using engine::Vec2;

class JniUtilTest : public DialogsFixture {};

std::string storedDeviceId() {
    // The reset makes the next getInstance() start from what was saved, so a value held only in
    // memory would not be found.
    engine::SettingsStore::reset();
    return engine::SettingsStore::getInstance()->getStringForKey(JniUtil::kDeviceIdKey, "");
}

TEST_F(JniUtilTest, DeviceIdIsTheTimeAndOneDrawAndIsMadeOnce) {
    // Seeding twice lets the test see the first draw and then have getDeviceID make the same one.
    // An extra rand() call before the id is built would break the match.
    std::srand(7);
    const int draw = std::rand();
    std::srand(7);
    // The id is "id_", the clock time as a whole number and the draw mapped by RandomPick with a
    // limit of 10000, joined without padding or separators.
    const std::string expected =
        "id_" + std::to_string(static_cast<long long>(host.getOptions().clockTime)) +
        std::to_string(RandomPick::indexForDraw(draw, 10000));

    const std::string id = JniUtil::getInstance()->getDeviceID();
    EXPECT_EQ(id, expected);
    // Saved before the call returns, and kept across a restart.
    EXPECT_EQ(storedDeviceId(), id);
    // The random sequence has moved on by now, so an equal id means the stored one was used.
    EXPECT_EQ(JniUtil::getInstance()->getDeviceID(), id);
}

TEST_F(JniUtilTest, StoredDeviceIdIsReturnedUnchanged) {
    // Any stored text is accepted as it is; "id_17" is much shorter than a generated id.
    engine::SettingsStore::getInstance()->setStringForKey(JniUtil::kDeviceIdKey, "id_17");
    EXPECT_EQ(JniUtil::getInstance()->getDeviceID(), "id_17");
}

// Returns the first child at the banner's z order, or null if there is none or it is not a sprite.
// The tests rely on the null to see that the banner has gone.
engine::Sprite* onlyBanner(engine::Node* parent) {
    for (engine::Node* child : parent->getChildren()) {
        if (child->getLocalZOrder() == JniUtil::kBannerZOrder) {
            return dynamic_cast<engine::Sprite*>(child);
        }
    }
    return nullptr;
}

TEST_F(JniUtilTest, BannerDropsInAboveEveryDialogWithTwoSparklingStars) {
    JniUtil::getInstance()->showAchievementHint("First blood", scene);
    engine::Sprite* banner = onlyBanner(scene);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getPosition(), Vec2(240, 427 + 320));
    // The banner starts flat and unfolds, so its height scale is 0 until frames are stepped.
    EXPECT_EQ(banner->getScaleY(), 0.0f);

    std::vector<engine::Sprite*> stars;
    for (engine::Node* child : banner->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            EXPECT_EQ(label->getString(), "First blood");
            EXPECT_EQ(label->getPosition(), Vec2(150, 30));
        } else if (auto* star = dynamic_cast<engine::Sprite*>(child)) {
            stars.push_back(star);
        }
    }
    ASSERT_EQ(stars.size(), 2u);
    // The stars sit 110 points to either side of the text at x = 150.
    EXPECT_EQ(stars[0]->getPosition(), Vec2(40, 30));
    EXPECT_EQ(stars[1]->getPosition(), Vec2(260, 30));
    for (engine::Sprite* star : stars) {
        EXPECT_EQ(star->getLocalZOrder(), 10);
        EXPECT_EQ(star->getScale(), 0.8f);
        ASSERT_EQ(star->getChildrenCount(), 1u);
        auto* sparkle = dynamic_cast<engine::ParticleSystem*>(star->getChildren().at(0));
        ASSERT_NE(sparkle, nullptr);
        EXPECT_EQ(sparkle->getPosition(), Vec2(10, 10));
    }

    // The unfolding takes 0.15 s, which is 9 frames at 60 per second.
    host.step(9);
    EXPECT_EQ(banner->getScaleY(), 1.0f);
}

TEST_F(JniUtilTest, BannerRemovesItselfAfterItsTime) {
    JniUtil::getInstance()->showAchievementHint("Done", scene);
    // 0.15 + 0.6 + 1.0 + 0.3 s = 123 frames.
    host.step(122);
    ASSERT_NE(onlyBanner(scene), nullptr);
    // One frame before the end, the banner is still there and has moved up by its full 75 points.
    EXPECT_EQ(onlyBanner(scene)->getPosition(), Vec2(240, 427 + 320 + 75));
    // Frame 123 completes the sequence and takes the banner off the scene.
    host.step(1);
    EXPECT_EQ(onlyBanner(scene), nullptr);
}

TEST_F(JniUtilTest, BannerWithoutItsPictureShowsNothing) {
    // Without this frame the banner sprite cannot be made, and nothing at all may be added to the
    // scene.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("qg_bg2.png");
    JniUtil::getInstance()->showAchievementHint("Done", scene);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A full-screen layer under the overlay that records the touches reaching it.
class GuideOverlayTest : public JniUtilTest {
  protected:
    void SetUp() override {
        // The base set-up has to run first, because scene is used right after it.
        JniUtilTest::SetUp();
        engine::Layer* below = engine::Layer::create();
        scene->addChild(below);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Counts a touch only if nothing above the layer has swallowed it, so an unchanged count
        // means the overlay blocked it.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++reachedBelow;
            return true;
        };
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(listener, below);
    }

    // Compares the count before and after a single tap, so earlier taps in the same test do not
    // matter.
    bool reaches(const Vec2& point) {
        const int before = reachedBelow;
        host.tap(point);
        return reachedBelow > before;
    }

    int reachedBelow = 0;
};

TEST_F(GuideOverlayTest, BuildsTheShadeTheWindowAndThePointer) {
    JniUtil::getInstance()->showNewPlayerHelp(9010, Vec2(100, 600), false, scene);
    engine::Node* overlay = scene->getChildByTag(9010);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), JniUtil::kGuideZOrder);
    // The children come in a fixed order that other tests index directly: the clipped shade at 0,
    // the pointer at 1 and the menu of blockers at 2.
    ASSERT_EQ(overlay->getChildrenCount(), 3u);

    auto* clip = dynamic_cast<engine::ClippingNode*>(overlay->getChildren().at(0));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getPosition(), Vec2(240, 427));
    EXPECT_TRUE(clip->isInverted());
    EXPECT_EQ(clip->getAlphaThreshold(), 0.5f);
    ASSERT_NE(clip->getStencil(), nullptr);
    // The clip sits at the screen centre, so the target is given relative to it: (100, 600)
    // becomes (-140, 173). Being inverted, the clip leaves the shade open at the stencil.
    EXPECT_EQ(clip->getStencil()->getPosition(), Vec2(100 - 240, 600 - 427));
    EXPECT_EQ(clip->getStencil()->getContentSize(), engine::Size(80, 80));
    ASSERT_EQ(clip->getChildrenCount(), 1u);
    // Shifting by half the screen cancels the clip's own position and brings the shade back to the
    // screen corner.
    EXPECT_EQ(clip->getChildren().at(0)->getPosition(), Vec2(-240, -427));
    EXPECT_EQ(clip->getChildren().at(0)->getOpacity(), 180);

    auto* pointer = dynamic_cast<engine::Armature*>(overlay->getChildren().at(1));
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->getPosition(), Vec2(100, 600));
    EXPECT_EQ(pointer->getAnimation()->getCurrentMovementID(), "anin1_2");
}

TEST_F(GuideOverlayTest, BigWindowUsesTheBigPictureAndMovement) {
    JniUtil::getInstance()->showNewPlayerHelp(9012, Vec2(240, 427), true, scene);
    engine::Node* overlay = scene->getChildByTag(9012);
    ASSERT_NE(overlay, nullptr);
    auto* clip = dynamic_cast<engine::ClippingNode*>(overlay->getChildren().at(0));
    ASSERT_NE(clip, nullptr);
    // The big window is 160 x 100 instead of 80 x 80, and the pointer plays anin1_1 instead of
    // anin1_2.
    EXPECT_EQ(clip->getStencil()->getContentSize(), engine::Size(160, 100));
    auto* pointer = dynamic_cast<engine::Armature*>(overlay->getChildren().at(1));
    EXPECT_EQ(pointer->getAnimation()->getCurrentMovementID(), "anin1_1");
}

struct TouchCase {
    Vec2 point;
    bool passes;
};

TEST_F(GuideOverlayTest, OnlyTheSquareAroundTheTargetLetsTouchesThrough) {
    JniUtil::getInstance()->showNewPlayerHelp(9012, Vec2(240, 427), false, scene);
    // The open square reaches 40 points from the target, so x runs from 200 to 280 and y from 387
    // to 467. The cases lie one point inside or outside those limits, with others far out on
    // different sides. The limits themselves are not tapped.
    const TouchCase cases[] = {
        {{240, 427}, true},  {{201, 388}, true},  {{279, 466}, true},  {{201, 466}, true},
        {{199, 427}, false}, {{281, 427}, false}, {{240, 386}, false}, {{240, 468}, false},
        {{10, 10}, false},   {{470, 845}, false}, {{100, 427}, false}, {{240, 700}, false},
    };
    for (const TouchCase& each : cases) {
        EXPECT_EQ(reaches(each.point), each.passes) << each.point.x << "," << each.point.y;
    }
}

TEST_F(GuideOverlayTest, RemovingByTagReopensTheScreen) {
    JniUtil::getInstance()->showNewPlayerHelp(9010, Vec2(240, 427), false, scene);
    // This tap must fail first; otherwise the success after the removal would prove nothing.
    EXPECT_FALSE(reaches(Vec2(10, 10)));
    scene->removeChildByTag(9010);
    EXPECT_TRUE(reaches(Vec2(10, 10)));
}

// Targets closer than the window's half side to an edge leave no room for that edge's blocker:
// it is left out, so the open square simply runs to the edge.
TEST_F(GuideOverlayTest, TargetNearAnEdgeLeavesOutTheBlockerWithNoRoom) {
    // With a half side of 40, the square would start at x = -20 and end at y = 870, past the left
    // and top edges. That leaves two blockers, one to the right of x = 60 and one below y = 790.
    JniUtil::getInstance()->showNewPlayerHelp(9010, Vec2(20, 830), false, scene);
    auto* blockers = dynamic_cast<engine::Menu*>(scene->getChildByTag(9010)->getChildren().at(2));
    ASSERT_NE(blockers, nullptr);
    ASSERT_EQ(blockers->getChildrenCount(), 2u);
    // A blocker for a side without room would have a zero or negative size, which must not appear
    // here.
    for (engine::Node* blocker : blockers->getChildren()) {
        EXPECT_GT(blocker->getContentSize().width, 0.0f);
        EXPECT_GT(blocker->getContentSize().height, 0.0f);
    }
    // (5, 850) lies where the left and top blockers would have been, and it must let touches
    // through.
    const TouchCase cases[] = {
        {{5, 850}, true},   {{20, 830}, true},   {{55, 795}, true},   {{61, 830}, false},
        {{20, 789}, false}, {{240, 427}, false}, {{479, 853}, false},
    };
    for (const TouchCase& each : cases) {
        EXPECT_EQ(reaches(each.point), each.passes) << each.point.x << "," << each.point.y;
    }
}

TEST(JniUtilSwitchesTest, FeatureSwitchesAreFixed) {
    const JniUtil* util = JniUtil::getInstance();
    EXPECT_FALSE(util->isShowChinaDXInfo());
    EXPECT_TRUE(util->isShowMoreGame());
    EXPECT_TRUE(util->isMusicEnabled());
    EXPECT_TRUE(util->isShowQQ());
}

}  // namespace
