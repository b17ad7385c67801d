/*
 * Follows the plate armour of fighter 103 through its life: thorUp() hangs the plates on the
 * body's sprite, thorStage counts them in, thorEnd() times the skill and upAbsFire() takes them
 * off again. Some tests enter one of these steps by hand, with planeState set to 4 first, while
 * others start from absoluteField() and let the steps follow one another. Two tests cut the armour
 * short, through setLauchBullet(false) and removeThorArmor(). Waits are counted in frames at 60 to
 * the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/skills/SkillFixture.h"

namespace {

class ArmourTest : public SkillFixture {
  protected:
    void SetUp() override {
        SkillFixture::SetUp();
        placeFighter(103);
    }

    engine::Node* plate(const std::string& name) const {
        return plane->host->getShowSprite()->getChildByName(name);
    }

    // Plates are known by their name: rfind with position 0 matches "thor" at the very start, so
    // the sprite's other children are left out.
    int platesOn() const {
        int count = 0;
        for (engine::Node* child : plane->host->getShowSprite()->getChildren()) {
            count += child->getName().rfind("thor", 0) == 0 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ArmourTest, StagesArriveOneASecond) {
    plane->planeState = 4;
    plane->thorUp();
    // The plates are attached at once and start out transparent; what arrives later is the stage
    // count.
    EXPECT_EQ(platesOn(), 15);
    EXPECT_EQ(plate("thor1_1")->getOpacity(), 0);
    EXPECT_EQ(plate("thor6_2")->getRotationSkewY(), 180);
    // Waits between stages, so stages 1 to 5 land on frames 31, 91, 151, 211 and 271. Each is
    // checked two frames early and again on its frame.
    const std::vector<int> framesToStage = {31, 60, 60, 60, 60};
    for (std::size_t stage = 0; stage < framesToStage.size(); ++stage) {
        SCOPED_TRACE(stage + 1);
        host.step(framesToStage[stage] - 2);
        EXPECT_EQ(plane->thorStage, static_cast<int>(stage));
        host.step(2);
        EXPECT_EQ(plane->thorStage, static_cast<int>(stage + 1));
    }
    EXPECT_EQ(plate("thor5_4")->getPosition(), engine::Vec2());
    EXPECT_EQ(plate("thor5_4")->getOpacity(), 255);
}

TEST_F(ArmourTest, AClockOfExactlyEightSecondsHasNotExpired) {
    plane->planeState = 4;
    plane->thorStage = 5;
    plane->schedule(schedule_selector(MyPlane::thorEnd));
    // 4 + 4 is exactly 8 in a float, which must not end the skill; the next 1/60 s goes past it
    // and resets clock, schedule and state.
    plane->thorEnd(4.0f);
    plane->thorEnd(4.0f);
    EXPECT_FLOAT_EQ(plane->skillTime, 8.0f);
    EXPECT_TRUE(plane->isScheduled(schedule_selector(MyPlane::thorEnd)));
    EXPECT_EQ(plane->planeState, 4);
    plane->thorEnd(1.0f / 60);
    EXPECT_FLOAT_EQ(plane->skillTime, 0);
    EXPECT_FALSE(plane->isScheduled(schedule_selector(MyPlane::thorEnd)));
    EXPECT_EQ(plane->planeState, 0);
}

TEST_F(ArmourTest, TheArmourComesOffFromTheTopOneStageASecond) {
    plane->planeState = 4;
    plane->thorUp();
    // Frame 200 lies between stage 3 at frame 151 and stage 4 at frame 211.
    host.step(200);
    ASSERT_EQ(plane->thorStage, 3);
    plane->upAbsFire(3, false);
    EXPECT_EQ(plane->planeState, 0);
    EXPECT_NE(plate("thor4_1"), nullptr) << "stages above the start are not looked at";
    struct Step {
        int frames;
        int stage;
        const char* gone;
    };
    // Frames run on from the row before, so the checks fall at 92, 152 and 212. The stage stays at
    // 1 after the last row until the back plates are gone, 30 frames later.
    for (const Step& step :
         {Step{92, 2, "thor3_2"}, Step{60, 1, "thor2_2"}, Step{60, 1, "thor1_4"}}) {
        SCOPED_TRACE(step.gone);
        host.step(step.frames);
        EXPECT_EQ(plate(step.gone), nullptr);
        EXPECT_EQ(plane->thorStage, step.stage);
    }
    EXPECT_NE(plate("thor6_1"), nullptr) << "the back plates play their end first";
    host.step(30);
    EXPECT_EQ(plate("thor6_1"), nullptr);
    EXPECT_EQ(plane->thorStage, 0) << "the finish";
    EXPECT_TRUE(plane->getLauchBullet());
}

TEST_F(ArmourTest, TheWholeSkillDressesAndUndressesTheBody) {
    plane->absoluteField();
    ASSERT_TRUE(stepUntilBodyPlays("anin_1"));
    int frames = 0;
    // Waits at most 120 frames for the clock to start; the assertion after the loop reports a
    // clock that never did.
    while (!plane->isScheduled(schedule_selector(MyPlane::thorEnd)) && frames++ < 120) {
        host.step();
    }
    ASSERT_TRUE(plane->isScheduled(schedule_selector(MyPlane::thorEnd)));
    // The two extra frames carry the clock past 8 s, as exactly 8 does not end it. Removal has
    // just begun, so the stage is still 5.
    host.step(8 * 60 + 2);
    EXPECT_EQ(plane->planeState, 0);
    EXPECT_EQ(plane->thorStage, 5);
    host.step(7 * 60);
    EXPECT_EQ(platesOn(), 0);
    EXPECT_EQ(plane->thorStage, 0);
    EXPECT_FALSE(plane->host->isScheduled(schedule_selector(HostPlane::specialShoot)));
}

TEST_F(ArmourTest, AnEarlyEndTakesThePlatesAndTheClockWithIt) {
    plane->absoluteField();
    ASSERT_TRUE(stepUntilBodyPlays("anin_1"));
    host.step(120);
    ASSERT_GT(platesOn(), 0);
    plane->setLauchBullet(false);
    EXPECT_EQ(platesOn(), 0);
    EXPECT_EQ(plane->thorStage, 0);
    EXPECT_EQ(plane->planeState, 0);
    EXPECT_FALSE(plane->isScheduled(schedule_selector(MyPlane::thorEnd)));
    // 300 frames outlast the 271 that a full set needs, so a leftover arrival would be caught.
    host.step(300);
    EXPECT_EQ(plane->thorStage, 0) << "no pending arrival counts a stage";
}

TEST_F(ArmourTest, RemovingTheArmourAtOnceLeavesNoPlateAndNoStage) {
    plane->planeState = 4;
    plane->thorUp();
    host.step(100);
    plane->removeThorArmor();
    EXPECT_EQ(platesOn(), 0);
    EXPECT_EQ(plane->thorStage, 0);
    EXPECT_EQ(plane->planeState, 0);
    plane->removeThorArmor();
    EXPECT_EQ(plane->planeState, 0);
}

}  // namespace
