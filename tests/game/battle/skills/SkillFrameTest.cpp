/*
 * Follows a super skill on a battle fighter from absoluteField to its end, either by its own clock
 * or early through setLauchBullet(false). The body's movements mark the stages: anin_10 leads into
 * anin_11, the pose held while endAbsoluteField is scheduled, and anin_12 leads back to anin_1,
 * when planeState goes from 4 to 0. Tests that loop over cases take each fighter off the layer
 * before placing the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"
#include "game/battle/skills/SkillFixture.h"

namespace {

constexpr int kFramesPerSecond = 60;

class SkillFrameTest : public SkillFixture {};

TEST_F(SkillFrameTest, TheClockRunsEightSecondsFromTheEndOfTheSkillPose) {
    placeFighter(100);
    plane->absoluteField();
    EXPECT_EQ(plane->planeState, 4);
    ASSERT_TRUE(stepUntilBodyPlays("anin_10"));
    EXPECT_FALSE(plane->isScheduled(schedule_selector(MyPlane::endAbsoluteField)));
    ASSERT_TRUE(stepUntilBodyPlays("anin_11"));
    EXPECT_TRUE(plane->isScheduled(schedule_selector(MyPlane::endAbsoluteField)));

    // Eight seconds are 480 frames. Looking at 478 and again at 481 brackets the end without
    // depending on one exact frame.
    host.step(8 * kFramesPerSecond - 2);
    EXPECT_EQ(bodyMovement(), "anin_11");
    EXPECT_FALSE(plane->getLauchBullet());
    host.step(3);
    EXPECT_EQ(bodyMovement(), "anin_12");
    EXPECT_TRUE(plane->getLauchBullet()) << "the finish turns firing back on";
    EXPECT_EQ(plane->planeState, 4) << "held until the body has left its pose";

    ASSERT_TRUE(stepUntilBodyPlays("anin_1", 30));
    EXPECT_EQ(plane->planeState, 0);
}

TEST_F(SkillFrameTest, ABodyWithoutASkillStillShowsTheKillShotBackdrop) {
    placeFighter(100);
    // Only the host's fid changes; the other three parts keep 200, 300 and 400, which placeFighter
    // derived from 100.
    plane->host->setFid(104);
    ASSERT_FALSE(layer->jueShaShade->isVisible());
    plane->absoluteField();
    EXPECT_TRUE(layer->jueShaShade->isVisible());
    EXPECT_TRUE(layer->jueShaArmature->isVisible());
    EXPECT_EQ(plane->planeState, 0) << "no skill starts";
}

TEST_F(SkillFrameTest, AnEarlyEndGivesTheSkillBackOnlyInItsFirstThirdOfTheClock) {
    // The clock is in seconds from the start of anin_11, and -1 ends the skill before that pose is
    // reached. A third of eight seconds is about 2.67, so 2 is given back and 3 is not.
    struct Case {
        float clock;
        bool refunded;
    };
    for (const Case& c : {Case{-1, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.clock);
        placeFighter(100);
        // A cooldown that is not 0 has to be running, or a refund, which sets it to 0, could not
        // be told apart.
        layer->superSkillCooldownLeft = 60;
        plane->absoluteField();
        if (c.clock >= 0) {
            ASSERT_TRUE(stepUntilBodyPlays("anin_11"));
            host.step(static_cast<int>(c.clock * kFramesPerSecond));
        } else {
            host.step(10);
        }
        // The early end takes effect inside this call: state, skill time and schedule are checked
        // without a step in between.
        plane->setLauchBullet(false);
        EXPECT_EQ(plane->planeState, 0);
        EXPECT_FLOAT_EQ(plane->skillTime, 0);
        EXPECT_FALSE(plane->getLauchBullet());
        EXPECT_EQ(layer->superSkillCooldownLeft == 0, c.refunded);
        EXPECT_FALSE(plane->isScheduled(schedule_selector(MyPlane::endAbsoluteField)));
        plane->removeFromParent();
    }
}

TEST_F(SkillFrameTest, AnEarlyEndCancelsTheDelayedMainStep) {
    placeFighter(100);
    plane->absoluteField();
    // Ten frames lie before the half second at which the main step is due, and the 60 after the
    // early end carry well past it.
    host.step(10);
    plane->setLauchBullet(false);
    host.step(60);
    EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::huangFengShoot)));
    EXPECT_NE(bodyMovement(), "anin_10");
    EXPECT_EQ(plane->planeState, 0);
}

TEST_F(SkillFrameTest, SwitchingFireOffWhileTheBodyLeavesItsPoseFinishesNothingTwice) {
    placeFighter(100);
    layer->superSkillCooldownLeft = 60;
    plane->absoluteField();
    // The limit is raised from 600 because the clock alone takes 480 frames, on top of the way
    // into the pose.
    ASSERT_TRUE(stepUntilBodyPlays("anin_12", 900));
    ASSERT_EQ(plane->planeState, 4);
    // By now the clock has finished the skill and turned firing on, while planeState is still 4.
    // Switching fire off must clear the state without running that finish again.
    plane->setLauchBullet(false);
    EXPECT_FALSE(plane->getLauchBullet()) << "no second finish turns firing back on";
    EXPECT_EQ(plane->planeState, 0);
    EXPECT_NE(layer->superSkillCooldownLeft, 0) << "a full skill is not given back";
}

TEST_F(SkillFrameTest, TheBodyReachesItsSkillPoseFromEveryMovementItCanBeIn) {
    struct Case {
        std::string from;
        std::vector<std::string> played;
    };
    // In each case anin_10 follows anin_1, so a body in another movement first plays its way back
    // there: from anin_2 through anin_3 and anin_4.
    const std::vector<Case> cases = {
        {"anin_1", {"anin_1", "anin_10", "anin_11"}},
        {"anin_2", {"anin_2", "anin_3", "anin_4", "anin_1", "anin_10", "anin_11"}},
        {"anin_3", {"anin_3", "anin_4", "anin_1", "anin_10", "anin_11"}},
        {"anin_4", {"anin_4", "anin_1", "anin_10", "anin_11"}},
        {"anin_12", {"anin_12", "anin_1", "anin_10", "anin_11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        placeFighter(100);
        plane->absoluteField();
        // The wait starts 0.5 s after the start; the body enters the movement just before.
        host.step(29);
        body()->getAnimation()->play(c.from);
        std::vector<std::string> played{bodyMovement()};
        // A movement is noted only when it differs from the last, so one that repeats counts once.
        // If anin_11 never comes, the loop stops at 600 frames and the comparison below fails.
        for (int frame = 0; frame < 600 && played.back() != "anin_11"; ++frame) {
            host.step();
            if (bodyMovement() != played.back()) {
                played.push_back(bodyMovement());
                EXPECT_EQ(plane->isScheduled(schedule_selector(MyPlane::endAbsoluteField)),
                          bodyMovement() == "anin_11");
            }
        }
        EXPECT_EQ(played, c.played);
        plane->setLauchBullet(false);
        plane->removeFromParent();
    }
}

TEST_F(SkillFrameTest, WingmenLeaveAndFollowByTheirKind) {
    struct Case {
        int body;
        bool visible;
        int opacity;
        bool follows;
    };
    // Body 100 hides its wingmen and stops them following, 101 hides them but lets them follow,
    // and 103 leaves them visible at opacity 0.
    for (const Case& c :
         {Case{100, false, 255, false}, Case{101, false, 255, true}, Case{103, true, 0, true}}) {
        SCOPED_TRACE(c.body);
        placeFighter(c.body);
        plane->absoluteField();
        host.step(70);
        engine::Node* left = plane->leftWingman->getShowSprite();
        EXPECT_EQ(left->isVisible(), c.visible);
        EXPECT_EQ(left->getOpacity(), c.opacity);
        EXPECT_EQ(layer->isScheduled(schedule_selector(PlaneLayer::updateWingPlanePosition)),
                  c.follows);
        EXPECT_EQ(plane->leftWingman->getLocalZOrder(), c.follows ? -5 : 0);
        plane->setLauchBullet(false);
        host.step(40);
        EXPECT_TRUE(left->isVisible());
        EXPECT_EQ(left->getOpacity(), 255);
        EXPECT_TRUE(layer->isScheduled(schedule_selector(PlaneLayer::updateWingPlanePosition)));
        plane->removeFromParent();
        // This schedule belongs to the layer, which outlives the fighter, so it is cleared before
        // the next case looks at it.
        layer->unschedule(schedule_selector(PlaneLayer::updateWingPlanePosition));
    }
}

TEST_F(SkillFrameTest, TheDamageCounterFliesOutWhenTheSkillEnds) {
    placeFighter(101);
    layer->initZSH();
    plane->absoluteField();
    host.step(5);
    engine::Sprite* units = layer->zshDigits.at(0);
    // Read before the skill ends, because the rise of 350 is measured from here. Later the digit
    // is parked at (-100, -100).
    const engine::Vec2 from = units->getPosition();
    plane->setLauchBullet(false);
    host.step(12);
    EXPECT_FLOAT_EQ(units->getPosition().y, from.y + 350);
    EXPECT_FLOAT_EQ(units->getScale(), 2);
    host.step(160);
    EXPECT_EQ(units->getPosition(), engine::Vec2(-100, -100));
    EXPECT_FALSE(layer->jueShaArmature->isVisible());
}

}  // namespace
