/*
 * Checks the geometry and timing of two beam types built from a barrage id and an owner piece:
 * NewLaser, a column of repeated segments, and NonpeLaser, which stretches an armature to the
 * screen's height. A test creates a beam, changes its length ratio or its barrage, then reads back
 * nodes, tips, rectangle or segment lists. Tests that need time to pass put the beam in the scene
 * first and then step the host at 60 frames a second.
 */
#include <string>

#include "BattleFixture.h"
#include "game/battle/runtime/NewLaser.h"
#include "game/battle/runtime/NonpeLaser.h"

namespace {

using LaserTest = BattleFixture;

// The beam's segments are 40 points high, so a column is 200 points.
TEST_F(LaserTest, TheBeamShowsItsLengthRatioAndPutsTheBarragesTipAtTheEnd) {
    engine::Node* piece = engine::Node::create();
    NewLaser* beam = NewLaser::createWithIdAndParent(8030, piece);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->segments.size(), 15u);
    EXPECT_FLOAT_EQ(beam->getContentSize().height, 200);
    EXPECT_FLOAT_EQ(beam->getNode2()->getPositionY(), -200);
    for (int tip = 1; tip <= 4; ++tip) {
        ASSERT_NE(beam->getChildByName("li" + std::to_string(tip)), nullptr);
        EXPECT_FALSE(beam->getChildByName("li" + std::to_string(tip))->isVisible());
    }
    // The ratio applies to the 200 point column, so 0.5 puts the visible end, and with it the tip,
    // at y 100.
    beam->setBLi(0.5f);
    EXPECT_FLOAT_EQ(beam->getNode3()->getScaleY(), 0.5f);
    engine::Node* shown = beam->getChildByName("li1");
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->getPosition(), engine::Vec2(0, 100));
}

TEST_F(LaserTest, EachBarrageShowsItsOwnTipAndOthersLeaveTheTipsAlone) {
    struct Case {
        int barrage;
        int tip;
    };
    for (const Case& c : {Case{8034, 2}, Case{8130, 3}, Case{9302, 4}, Case{7001, 0}}) {
        SCOPED_TRACE(c.barrage);
        NewLaser* beam = NewLaser::createWithIdAndParent(c.barrage, nullptr);
        ASSERT_NE(beam, nullptr);
        // li1 is lit beforehand so that both outcomes show: a barrage with its own tip has to hide
        // it, while 7001, marked by tip 0, has to leave it lit.
        beam->getChildByName("li1")->setVisible(true);
        beam->setBLi(1);
        for (int tip = 1; tip <= 4; ++tip) {
            const bool expected = c.tip == 0 ? tip == 1 : tip == c.tip;
            EXPECT_EQ(beam->getChildByName("li" + std::to_string(tip))->isVisible(), expected)
                << "li" << tip;
        }
    }
    EXPECT_EQ(NewLaser::createWithIdAndParent(4242, nullptr), nullptr);
}

TEST_F(LaserTest, TheRectangleReachesFromTheBaseToTheVisibleLengthInTheOwnersFrame) {
    engine::Node* piece = engine::Node::create();
    piece->setPosition(100, 50);
    piece->setScale(2);
    NewLaser* beam = NewLaser::createWithIdAndParent(8030, piece);
    // The offset is added to the owner's position without the owner's scale: x is 100 + 10 - 10 =
    // 100 and y is 50 + 20 = 70, where a scaled offset would give 110 and 90.
    beam->setPosition(10, 20);
    piece->addChild(beam);
    beam->setBLi(0.25f);
    // Half width 5 at scale 2; 200 x 0.25 x 2 high; at the beam's plus the owner's position.
    EXPECT_EQ(beam->getRect().front(), engine::Rect(100, 70, 20, 100));
}

TEST_F(LaserTest, SwitchingBarrageWidensTheRectangleAsTheScaleRuns) {
    NewLaser* beam = NewLaser::createWithIdAndParent(8030, nullptr);
    scene->addChild(beam);
    // The id changes at once, but the width runs over half a second: 10 x 1.5 = 15 at 0.25 s, then
    // 20 once 0.55 s has gone by.
    beam->ramapgeById(8031, 0);
    EXPECT_EQ(beam->getBarrID(), 8031);
    host.advance(0.25);
    EXPECT_NEAR(beam->getRect().front().size.width, 15, 0.3) << "half way from 1 to 2";
    host.advance(0.3);
    EXPECT_FLOAT_EQ(beam->getRect().front().size.width, 20);
    EXPECT_FLOAT_EQ(beam->segments.front()->getScaleX(), 2);
}

TEST_F(LaserTest, TheColumnsScrollUpAtTheBarrageSpeedAndWrap) {
    NewLaser* beam = NewLaser::createWithIdAndParent(8030, nullptr);
    scene->addChild(beam);
    // Thirty frames are half a second, so both columns rise 150 points, the second from -200 to
    // -50; ten more complete the 200 and wrap the first to 0.
    host.step(30);
    // 300 points a second.
    EXPECT_NEAR(beam->getNode1()->getPositionY(), 150, 1e-2);
    EXPECT_NEAR(beam->getNode2()->getPositionY(), -50, 1e-2);
    host.step(10);
    EXPECT_FLOAT_EQ(beam->getNode1()->getPositionY(), 0) << "a full column up, back to the start";
}

TEST_F(LaserTest, AnArmatureBeamStretchesToTheScreenAndRecyclesItsSegments) {
    engine::Node* piece = engine::Node::create();
    NonpeLaser* beam = NonpeLaser::createWithArmatureName("pb_class_a", 8200, piece);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->getBulletType(), BULLET_BEAM);
    EXPECT_FLOAT_EQ(beam->showHeight, 40);
    EXPECT_FLOAT_EQ(beam->stretch, 854.0f / 40);
    EXPECT_FLOAT_EQ(beam->getSPEED(), 2);
    ASSERT_EQ(beam->movingSegments.size(), 1u);
    scene->addChild(beam);
    // From y 20 to 40 - 20 at 2 points a frame.
    host.step(1);
    EXPECT_EQ(beam->freeSegments.size(), 1u);
    EXPECT_TRUE(beam->movingSegments.empty());
    // Switching to the id the beam already has still takes effect: it restarts the idle segment
    // and sets a new width.
    beam->ramapgeById(8200, 3);
    EXPECT_TRUE(beam->freeSegments.empty()) << "the free segment climbs again";
    EXPECT_FLOAT_EQ(beam->widthScale, 0.75f);
    host.step(3);
    EXPECT_FLOAT_EQ(beam->showArmature->getScaleX(), 0.75f);
    EXPECT_EQ(NonpeLaser::createWithArmatureName("pb_class_a", 4242, piece), nullptr);
}

}  // namespace
