/*
 * Starts super skills on a fighter shown in a PlaneDisplayLayer and checks that they leave the
 * shared battle pools alone and that the preview takes up its demo again afterwards. Time moves
 * only through host.step, so durations are counts of frames. The first test takes four bodies one
 * after another, and the second measures how long planeState stays 4.
 */
#include <gtest/gtest.h>

#include "game/battle/skills/SkillFixture.h"
#include "game/hangar/PlaneDisplayLayer.h"

namespace {

class PreviewSkillTest : public SkillFixture {};

TEST_F(PreviewSkillTest, ASkillInAPreviewOnlyShowsItselfAndKeepsThePreviewScale) {
    for (int body : {100, 101, 102, 103}) {
        SCOPED_TRACE(body);
        PlaneDisplayLayer* preview = PlaneDisplayLayer::createWithFid(body, engine::Vec2(240, 276));
        ASSERT_NE(preview, nullptr);
        scene->addChild(preview);
        MyPlane* shown = preview->getMyPlane();
        preview->startShoot();
        shown->setFireRating(3);
        shown->absoluteField();
        EXPECT_EQ(shown->planeState, 4);
        // The rating of 3 set just before the skill is back at 1 once it has started.
        EXPECT_EQ(shown->getFireRating(), 1);
        EXPECT_FALSE(preview->isScheduled(schedule_selector(PlaneDisplayLayer::FireUpdate)));
        EXPECT_FALSE(
            preview->isScheduled(schedule_selector(PlaneDisplayLayer::updateWingPlanePosition)));
        host.step(120);
        EXPECT_TRUE(pools->huangFengTargets.empty());
        EXPECT_TRUE(pools->catchBullets.empty());
        EXPECT_TRUE(shown->puppets.empty());
        EXPECT_FLOAT_EQ(Tools::getInstance()->getAngelTimes(), 0);
        host.step(15 * 60);
        EXPECT_NE(shown->planeState, 4);
        EXPECT_FLOAT_EQ(shown->host->getShowSprite()->getScale(), 1.0f);
        // Either schedule is accepted, so the check does not depend on which part of the fire
        // cycle frame 1020 falls in.
        EXPECT_TRUE(preview->isScheduled(schedule_selector(PlaneDisplayLayer::FireUpdate)) ||
                    preview->isScheduled(schedule_selector(PlaneDisplayLayer::initFireRating)))
            << "the demo fire cycle runs again";
        EXPECT_TRUE(
            preview->isScheduled(schedule_selector(PlaneDisplayLayer::updateWingPlanePosition)));
        preview->removeFromParent();
    }
}

// A second press while the preview's super skill runs neither restarts nor lengthens it.
TEST_F(PreviewSkillTest, APreviewIgnoresASuperSkillPressWhileOneRuns) {
    // At -1 the second press never matches a frame, which gives the undisturbed length. The cap of
    // 3600 frames ends the loop should the skill never end.
    const auto skillFrames = [this](int secondPressAt) {
        PlaneDisplayLayer* preview = PlaneDisplayLayer::createWithFid(100, engine::Vec2(240, 276));
        scene->addChild(preview);
        preview->startShoot();
        preview->absoluteField();
        int frames = 0;
        while (preview->getMyPlane()->planeState == 4 && frames < 60 * 60) {
            if (frames == secondPressAt) {
                preview->absoluteField();
            }
            host.step();
            ++frames;
        }
        preview->removeFromParent();
        return frames;
    };
    const int once = skillFrames(-1);
    ASSERT_GT(once, 60);
    ASSERT_LT(once, 60 * 60);
    EXPECT_EQ(skillFrames(once / 2), once);
}

}  // namespace
