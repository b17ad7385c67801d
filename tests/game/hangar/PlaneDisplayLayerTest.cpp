/*
 * Builds a plane preview under a screen and a page, moves time on through the host and checks what
 * the plane does: how its wingmen follow, how the firing demo climbs and restarts, and how swapped
 * pieces arrive. The preview's calls set the state, and the tests read it back from the plane's
 * nodes, from the log of played sounds and from the settings store. Time matters in most checks,
 * because a swap or a demo phase takes effect over later frames, not within the call. The swap
 * flags are static members of the preview class, and the body swap test needs its flag to be 0 at
 * the start.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/base/Rect.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/battle/player/PlayerFixture.h"
#include "game/battle/player/Wingman.h"
#include "game/hangar/PlaneDisplayLayer.h"
#include "support/AudioLog.h"

namespace {

// A preview inside a screen, as the hangar holds it: screen, page, preview, plane.
class PlaneDisplayLayerTest : public PlayerFixture {
  protected:
    // The base set-up comes first because it supplies the scene that the screen is added to. A
    // failed ASSERT in here makes the test framework skip the test body, so the tests use preview
    // and plane without null checks.
    void SetUp() override {
        PlayerFixture::SetUp();
        // A static switch that outlives the test, so TearDown turns it off again.
        AudioUtil::effect = true;
        screen = engine::Layer::create();
        engine::Node* page = engine::Node::create();
        scene->addChild(screen);
        screen->addChild(page);
        preview = PlaneDisplayLayer::createWithFid(100, engine::Vec2(240, 276));
        ASSERT_NE(preview, nullptr);
        page->addChild(preview);
        plane = preview->getMyPlane();
        ASSERT_NE(plane, nullptr);
    }
    void TearDown() override {
        AudioUtil::effect = false;
        PlayerFixture::TearDown();
    }

    // Matches the full path that the log holds, so pass the bare name without folder or extension.
    // The result is a running total for the log: a test with four landings expects 4 at its end,
    // not 1 after each.
    static int countOf(const std::string& sound) {
        const std::vector<std::string> played = AudioLog::playedEffects();
        return static_cast<int>(
            std::count(played.begin(), played.end(), AudioUtil::SOUND_DIR + sound + ".mp3"));
    }

    engine::Layer* screen = nullptr;
    PlaneDisplayLayer* preview = nullptr;
    MyPlane* plane = nullptr;
};

TEST_F(PlaneDisplayLayerTest, ThePreviewBuildsAPlaneOutsideBattleThatDoesNotFireYet) {
    EXPECT_FALSE(plane->inBattle);
    EXPECT_EQ(plane->getParent(), preview);
    EXPECT_FALSE(preview->getLaunchBullet());
    // Two seconds would be enough for a running demo to reach rating 2, so a rating of 1 shows
    // that nothing started by itself.
    host.advance(2);
    EXPECT_EQ(plane->getFireRating(), 1);
    // The wingmen trail the body at its offsets.
    const engine::Vec2 body = plane->host->getShowSprite()->getPosition();
    EXPECT_EQ(plane->leftWingman->getShowSprite()->getPosition(),
              body + plane->leftWingman->getOffset());
}

TEST_F(PlaneDisplayLayerTest, WingmenTrailTheBodyThreeFramesBehind) {
    engine::Node* body = plane->host->getShowSprite();
    const engine::Vec2 start = body->getPosition();
    host.step();
    // The body jumps between two frames, so the steps counted from here are exactly the frames the
    // wingman has had to notice it.
    body->setPosition(start + engine::Vec2(30, 0));
    host.step(3);
    EXPECT_EQ(plane->rightWingman->getShowSprite()->getPosition(),
              start + plane->rightWingman->getOffset());
    // After three steps the wingman still stands by the old spot; the fourth moves it the whole 30
    // at once, without easing.
    host.step();
    EXPECT_EQ(plane->rightWingman->getShowSprite()->getPosition(),
              start + engine::Vec2(30, 0) + plane->rightWingman->getOffset());
}

TEST_F(PlaneDisplayLayerTest, ThePhoenixsWingmenCircleTheBodyWhileItErupts) {
    PlaneDisplayLayer* phoenix = PlaneDisplayLayer::createWithFid(103, engine::Vec2(240, 276));
    scene->addChild(phoenix);
    MyPlane* erupting = phoenix->getMyPlane();
    // Ordinary frames put the wingmen on opposite sides of the circle.
    host.step();
    // State 3 is the eruption. The angle is read one frame later, so the 15 frames measured after
    // it are all orbit frames: 15 steps of 6 degrees make the 90 expected below.
    erupting->planeState = 3;
    host.step();
    const int angle = erupting->rightOrbitAngle;
    host.step(15);
    // A quarter turn in a quarter second, in whole degrees.
    EXPECT_EQ(erupting->rightOrbitAngle - angle, 90);
    EXPECT_EQ(erupting->leftOrbitAngle - erupting->rightOrbitAngle, 180);
    const engine::Vec2 body = erupting->host->getShowSprite()->getPosition();
    const engine::Vec2 right = erupting->rightWingman->getShowSprite()->getPosition() - body;
    const float a = static_cast<float>(erupting->rightOrbitAngle) * 3.14159265f / 180;
    // The circle is flattened, 90 wide and 40 high from the centre. At 0 degrees the wingman is at
    // (90, 0), at 90 degrees at (0, 40). Its drawing order follows the sine: -5 on the upper half,
    // 5 on the lower.
    EXPECT_NEAR(right.x, 90 * std::cos(a), 1e-3);
    EXPECT_NEAR(right.y, 40 * std::sin(a), 1e-3);
    EXPECT_EQ(erupting->rightWingman->getLocalZOrder(), std::sin(a) >= 0 ? -5 : 5);
}

// The glide into the tight formation waits on the actions of the left wingman node itself: it
// starts with none or exactly five running there, whatever its show sprite runs; one glide runs
// at a time.
TEST_F(PlaneDisplayLayerTest, TheEruptionGlideCountsTheLeftWingmanNodesActions) {
    struct Case {
        int nodeActions;
        bool glides;
    };
    // The cases share one plane. Two and six bracket the accepted five, so neither "at least one"
    // nor "five or more" would pass as the rule.
    for (const Case& test : {Case{0, true}, Case{2, false}, Case{5, true}, Case{6, false}}) {
        SCOPED_TRACE(test.nodeActions);
        Wingman* left = plane->leftWingman;
        left->stopAllActions();
        // Actions on the show sprite do not decide whether a glide starts, but leftovers would be
        // counted as a glide by the checks below.
        left->getShowSprite()->stopAllActions();
        for (int i = 0; i < test.nodeActions; ++i) {
            // A minute of delay outlasts the case, so the count on the node stays fixed while the
            // frames run.
            left->runAction(engine::DelayTime::create(60));
        }
        plane->planeState = 3;
        plane->wingmenRegroup = true;
        host.step();
        EXPECT_EQ(left->getShowSprite()->getNumberOfRunningActions() > 0, test.glides);
        // A second frame in the same state must not stack another glide on the first, hence
        // exactly one action and not two.
        host.step();
        EXPECT_EQ(left->getShowSprite()->getNumberOfRunningActions(), test.glides ? 1u : 0u);
        left->stopAllActions();
        left->getShowSprite()->stopAllActions();
        // Leaving the eruption for a frame lets the next case enter it afresh.
        plane->planeState = 0;
        host.step();
    }
}

// The rating rises by one each second from 1, and reaching 5 brings on the eruption. The samples
// repeat after nine seconds: 0.5 matches 9.5, and 4.5 matches 13.5. They lie half a second off the
// changes, so a frame of rounding cannot tip a result.
TEST_F(PlaneDisplayLayerTest, TheDemoClimbsToFiveErruptsAndStartsOver) {
    preview->startShoot();
    EXPECT_TRUE(preview->getLaunchBullet());
    struct Moment {
        double at;
        int rating;
        int state;
    };
    double now = 0;
    for (const Moment& m : {Moment{0.5, 1, 0}, Moment{1.5, 2, 0}, Moment{3.5, 4, 0},
                            Moment{4.5, 5, 3}, Moment{8.5, 5, 3}, Moment{9.5, 1, 0},
                            Moment{10.5, 2, 0}, Moment{12.5, 4, 0}, Moment{13.5, 5, 3}}) {
        // The table holds times since the start, so the clock moves by the difference: from 1.5 to
        // 3.5 it advances 2 seconds.
        host.advance(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(plane->getFireRating(), m.rating);
        EXPECT_EQ(plane->planeState, m.state);
    }
    // The last sample, at 13.5, leaves the plane erupting, so this stop also has to bring the
    // rating down from 5.
    preview->closeShoot();
    EXPECT_FALSE(preview->getLaunchBullet());
    EXPECT_EQ(plane->getFireRating(), 1);
    EXPECT_FALSE(plane->host->isScheduled(schedule_selector(HostPlane::FireStarter)));
}

TEST_F(PlaneDisplayLayerTest, StoppingDuringAnEruptionCancelsTheRestart) {
    preview->startShoot();
    host.advance(4.5);
    ASSERT_EQ(plane->planeState, 3);
    preview->closeShoot();
    // Six seconds lead to 10.5, where an uncancelled demo would have restarted and climbed to 2.
    host.advance(6);
    EXPECT_FALSE(preview->getLaunchBullet());
    EXPECT_EQ(plane->getFireRating(), 1);
    EXPECT_FALSE(preview->isScheduled(schedule_selector(PlaneDisplayLayer::FireUpdate)));
    host.advance(5);
    EXPECT_EQ(plane->getFireRating(), 1);
}

TEST_F(PlaneDisplayLayerTest, PlaneOneHundredFourBorrowsThePiecesOfOneHundredOneAndShowsAPicture) {
    // The picture's frame has to be in the cache before the preview is built. It needs no texture,
    // since the test looks it up by name and compares positions.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(nullptr, engine::Rect(0, 0, 80, 90)), "ps104_s.png");
    PlaneDisplayLayer* borrowed = PlaneDisplayLayer::createWithFid(104, engine::Vec2(240, 276));
    ASSERT_NE(borrowed, nullptr);
    screen->addChild(borrowed);
    EXPECT_EQ(borrowed->getNum(), 104);
    // The number stays 104 while the four piece ids come from the 101 set.
    EXPECT_EQ((std::vector<int>{borrowed->getPlaneFid(), borrowed->getWingmanFid(),
                                borrowed->getWeaponsFid(), borrowed->getArmorFid()}),
              (std::vector<int>{101, 201, 301, 401}));
    ASSERT_NE(borrowed->getMyPlane(), nullptr);
    EXPECT_FALSE(borrowed->getMyPlane()->isVisible());
    const engine::Sprite* standIn = nullptr;
    // The picture has no accessor, so it is found among the children by its frame's name; sprites
    // without a frame are passed over.
    for (engine::Node* child : borrowed->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite != nullptr && sprite->getSpriteFrame() != nullptr &&
            sprite->getSpriteFrame()->getName() == "ps104_s.png") {
            standIn = sprite;
        }
    }
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->getLocalZOrder(), 10);
    EXPECT_EQ(standIn->getPosition(), borrowed->getMyPlane()->host->getShowSprite()->getPosition());
}

TEST_F(PlaneDisplayLayerTest, PieceGettersFollowASwapOfTheirKind) {
    EXPECT_EQ((std::vector<int>{preview->getPlaneFid(), preview->getWingmanFid(),
                                preview->getWeaponsFid(), preview->getArmorFid()}),
              (std::vector<int>{100, 200, 300, 400}));
    // The second argument is the kind: 1 body, 2 wingmen, 3 side weapon, 4 armour.
    preview->refreshByFidAndTag(301, 3);
    EXPECT_EQ(preview->getWeaponsFid(), 301);
    EXPECT_EQ(preview->getPlaneFid(), 100);
    // Kind 7 does not exist, so 999 must land nowhere, and the 301 from the earlier swap has to
    // survive.
    preview->refreshByFidAndTag(999, 7);
    EXPECT_EQ((std::vector<int>{preview->getPlaneFid(), preview->getWingmanFid(),
                                preview->getWeaponsFid(), preview->getArmorFid()}),
              (std::vector<int>{100, 200, 301, 400}));
}

TEST_F(PlaneDisplayLayerTest, RefreshRestartsTheClimbFromOne) {
    preview->startShoot();
    host.advance(2.5);
    ASSERT_EQ(plane->getFireRating(), 3);
    preview->refresh();
    EXPECT_TRUE(preview->getLaunchBullet());
    EXPECT_EQ(plane->getFireRating(), 1);
    // The new climb counts from the refresh: 1.2 seconds give 2. Had the old one gone on, the
    // clock would stand at 3.7 and the rating at 4.
    host.advance(1.2);
    EXPECT_EQ(plane->getFireRating(), 2);
}

TEST_F(PlaneDisplayLayerTest, TheFirstBodySwapFliesTheNewBodyInAtOnceLaterOnesFlyTheOldOneOut) {
    ASSERT_EQ(PlaneDisplayLayer::s_planeM, 0);
    // With the flag still 0 there is no fly-out: the new body is in place at once, 500 below its
    // home at (0, 0), and glides up. The flag is also stored under its settings key.
    preview->refreshByFidAndTag(101, 1);
    EXPECT_EQ(PlaneDisplayLayer::s_planeM, 1);
    EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("s_m"), 1);
    EXPECT_EQ(plane->host->getFid(), 101);
    EXPECT_EQ(plane->host->getPosition(), engine::Vec2(0, -500));
    EXPECT_EQ(countOf("flyaway"), 0);
    host.advance(0.4);
    EXPECT_EQ(plane->host->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(countOf("shit"), 1);
    EXPECT_TRUE(preview->getLaunchBullet());
    // The wingmen now sit by the new body's record, without the battle scale.
    const FighterModel* body = MyUtil::getWPById(101);
    // The record's vertical value is negated on its way to the offset.
    EXPECT_EQ(plane->rightWingman->getOffset(),
              engine::Vec2(static_cast<float>(body->lgx), static_cast<float>(-body->lgy)));

    // The flag is now 1, so the old body leaves first. The samples add up from the swap: above
    // home at 0.25, below it at 0.55 with the return under way, home at 0.95.
    preview->refreshByFidAndTag(102, 1);
    EXPECT_EQ(countOf("flyaway"), 1);
    host.advance(0.25);
    EXPECT_GT(plane->host->getPositionY(), 0);
    host.advance(0.3);
    EXPECT_LT(plane->host->getPositionY(), 0);
    host.advance(0.4);
    EXPECT_EQ(plane->host->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(plane->host->getFid(), 102);
}

TEST_F(PlaneDisplayLayerTest, TheFirstWingmenSwapSkipsTheFlyOut) {
    preview->refreshByFidAndTag(201, 2);
    EXPECT_EQ(PlaneDisplayLayer::s_planeLJ, 1);
    EXPECT_EQ(plane->leftWingman->getPosition(), engine::Vec2(-250, 0));
    EXPECT_EQ(plane->rightWingman->getPosition(), engine::Vec2(250, 0));
    host.advance(0.2);
    EXPECT_EQ(plane->leftWingman->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(countOf("shit"), 1);
    preview->refreshByFidAndTag(202, 2);
    // The old pair is moving outwards past 250, although both nodes already report the new id.
    host.advance(0.2);
    EXPECT_LT(plane->leftWingman->getPositionX(), -250);
    EXPECT_EQ(plane->leftWingman->getFid(), 202);
    EXPECT_EQ(plane->rightWingman->getFid(), 202);
}

TEST_F(PlaneDisplayLayerTest, SideWeaponAndArmourSwapsMoveNothingAndWriteTheirFlagOnce) {
    struct Case {
        int kind;
        int fid;
        int* flag;
        const char* key;
    };
    for (const Case& c : {Case{3, 301, &PlaneDisplayLayer::s_planeSW, "s_sw"},
                          Case{4, 401, &PlaneDisplayLayer::s_planeGD, "s_gd"}}) {
        SCOPED_TRACE(c.kind);
        for (int round = 1; round <= 2; ++round) {
            // The 7 is a marker. In round one it is replaced by 0 and the swap must write 1; in
            // round two it stays, and finding 7 afterwards proves that the swap wrote nothing.
            engine::SettingsStore::getInstance()->setIntegerForKey(c.key, 7);
            if (round == 1) {
                engine::SettingsStore::getInstance()->setIntegerForKey(c.key, 0);
            }
            preview->refreshByFidAndTag(c.fid, c.kind);
            EXPECT_EQ(*c.flag, 1);
            // The second swap leaves the key as it found it.
            EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey(c.key),
                      round == 1 ? 1 : 7);
            EXPECT_EQ(plane->host->getPosition(), engine::Vec2(0, 0));
            EXPECT_EQ(plane->leftWingman->getPosition(), engine::Vec2(0, 0));
            // A swap halts the launching, in round two as well, where round one had left it on; it
            // resumes within 0.9 seconds.
            EXPECT_FALSE(preview->getLaunchBullet());
            host.advance(0.9);
            EXPECT_TRUE(preview->getLaunchBullet());
        }
    }
    EXPECT_EQ(plane->deputy->getFid(), 301);
    EXPECT_EQ(plane->armor->getFid(), 401);
    // Two kinds in two rounds: one landing sound per swap, although nothing flew in.
    EXPECT_EQ(countOf("shit"), 4);
}

TEST_F(PlaneDisplayLayerTest, AnUnknownSwapKindChangesNothing) {
    const engine::Vec2 left = plane->leftWingman->getOffset();
    for (int kind : {0, 5}) {
        preview->refreshByFidAndTag(101, kind);
    }
    // A second is longer than the 0.9 after which a valid swap launches, so a late start would
    // show up here.
    host.advance(1);
    EXPECT_EQ(plane->host->getFid(), 100);
    EXPECT_EQ(plane->leftWingman->getOffset(), left);
    EXPECT_FALSE(preview->getLaunchBullet());
    EXPECT_TRUE(AudioLog::playedEffects().empty());
}

}  // namespace
