/*
 * Drives Bullet's flight routines frame by frame and checks where a shot points, when its
 * scheduled check stops and how it leaves play. A test places a shot, sets its speed and turn rate
 * before starting a routine, then steps the host at 60 frames a second. Rotations run clockwise
 * from 0 along +y, so +x is 90. SPEED counts points a frame for homing shots but points a second
 * for the scrolling column; SPEED2 is in points a second and omega in degrees a second. Membership
 * in pools->enemyPlanes decides whether a homing target still counts as live.
 */
#include <cmath>

#include "BattleFixture.h"
#include "engine/actions/MoveBy.h"
#include "game/battle/runtime/Flight.h"

namespace {

using MotionsTest = BattleFixture;

TEST_F(MotionsTest, AHomingShotTurnsOneWayUntilItPassesTheBearingThenFliesStraightAtIt) {
    EnemyPlane* enemy = liveEnemy({300, 100});
    Bullet* shot = flyingShot();
    shot->setPosition(100, 100);
    shot->setSPEED(4);
    shot->setOmega(600);  // 10 degrees a frame, clockwise from 0 toward the bearing of 90
    shot->followTargetToShoot(enemy);
    host.step(8);
    EXPECT_NEAR(shot->getRotation(), 80, 1e-3);
    EXPECT_TRUE(shot->isScheduled(schedule_selector(Bullet::updatePositon)));
    // While turning, the shot also climbs about 21 points, which moves the bearing from 90 to
    // about 97. The ninth frame's 90 is therefore short of it and the tenth's 100 passes it, which
    // ends the turning.
    host.step(2);
    EXPECT_FALSE(shot->isScheduled(schedule_selector(Bullet::updatePositon)));
    // Locked on the bearing from where it stands now.
    EXPECT_NEAR(shot->getRotation(), flight::facing(enemy->getPosition() - shot->getPosition()),
                1e-3);
    EXPECT_EQ(shot->getNumberOfRunningActions(), 1u);
    // 854 points at 1.5 x 4 points a frame.
    host.advance(854.0 / 6 / 60 + 0.05);
    EXPECT_TRUE(recycled(shot));
}

TEST_F(MotionsTest, AHomingShotWhoseTargetIsNotLiveFlies900PointsAndIsRecycled) {
    struct Case {
        const char* name;
        bool listed;
    };
    for (const Case& c : {Case{"never listed", false}, Case{"dies", true}}) {
        SCOPED_TRACE(c.name);
        // An enemy is live by being in the pool's list, not by existing: the first case never
        // enters the list, and the second leaves it after two frames of homing.
        EnemyPlane* enemy = c.listed ? liveEnemy({100, 500}) : EnemyPlane::create();
        Bullet* shot = flyingShot();
        shot->setPosition(100, 100);
        shot->setRotation(30);
        shot->setSPEED(5);
        shot->setOmega(1);
        shot->followTargetToShoot(enemy);
        if (c.listed) {
            host.step(2);
            pools->enemyPlanes.eraseObject(enemy);
        }
        host.step();
        EXPECT_EQ(shot->target.get(), nullptr);
        const engine::Vec2 from = shot->getPosition();
        // At 5 points a frame the straight flight lasts 180 frames. Stopping one short leaves the
        // shot 895 points out, and the next step recycles it.
        host.advance(900.0 / 300 - 1.0 / 60);
        const engine::Vec2 expected = from + flight::heading(shot->getRotation()) * (900 - 5);
        EXPECT_NEAR(shot->getPosition().x, expected.x, 0.1);
        EXPECT_NEAR(shot->getPosition().y, expected.y, 0.1);
        host.step();
        EXPECT_TRUE(recycled(shot));
    }
}

// No omega is set here, so neither shot can turn. The first already points straight up at the
// enemy, bearing 0, and locks; the second is 45 degrees off and drops its target instead of
// staying scheduled for ever.
TEST_F(MotionsTest, AShotThatCannotTurnLocksWhenAimedAndOtherwiseGivesUp) {
    EnemyPlane* enemy = liveEnemy({100, 400});
    Bullet* aimed = flyingShot();
    aimed->setPosition(100, 100);
    aimed->setSPEED(5);
    aimed->followTargetToShoot(enemy);
    Bullet* astray = flyingShot();
    astray->setPosition(100, 100);
    astray->setRotation(45);
    astray->setSPEED(5);
    astray->followTargetToShoot(enemy);
    host.step();
    EXPECT_FALSE(aimed->isScheduled(schedule_selector(Bullet::updatePositon)));
    EXPECT_FALSE(astray->isScheduled(schedule_selector(Bullet::updatePositon)));
    EXPECT_EQ(astray->target.get(), nullptr);
    host.advance(900.0 / 300 + 0.05);
    EXPECT_TRUE(recycled(aimed));
    EXPECT_TRUE(recycled(astray)) << "a shot that never turns still ends";
}

TEST_F(MotionsTest, PickingATargetWaitsForAnAttackableEnemy) {
    Bullet* shot = flyingShot();
    shot->setPosition(100, 100);
    shot->setRotation(0);
    shot->schedule(schedule_selector(Bullet::checkEnemy), 0.2f);
    host.advance(0.5);
    EXPECT_TRUE(shot->isScheduled(schedule_selector(Bullet::checkEnemy)));

    EnemyPlane* shielded = liveEnemy({200, 100});
    shielded->setAttacked(false);
    host.advance(0.5);
    EXPECT_TRUE(shot->isScheduled(schedule_selector(Bullet::checkEnemy)));
    EXPECT_EQ(shot->target.get(), nullptr);

    // A quarter of a second leaves room for one more 0.2 s check. The shot at rotation 0 then
    // finds the enemy at bearing 90, and 90 degrees in 0.3 s gives an omega of 300.
    shielded->setAttacked(true);
    host.advance(0.25);
    EXPECT_FALSE(shot->isScheduled(schedule_selector(Bullet::checkEnemy)));
    EXPECT_EQ(shot->target.get(), shielded);
    // The turn to the bearing of 90 is planned to take 0.3 s.
    EXPECT_FLOAT_EQ(shot->getOmega(), 300);
}

// The edge is found from position, not heading: a shot at x 0 that points right is still turned. A
// side edge negates the rotation, 30 to -30, while the top and bottom turn 30 to 125 rather than
// the mirrored 150. On the last bounce at the bottom both rows lose 120 degrees, 150 to 30 and
// -150 to -270.
TEST_F(MotionsTest, BouncesTurnAtEachEdgeOnceAndTheLastLegRecycles) {
    struct Case {
        const char* edge;
        engine::Vec2 at;
        float rotation;
        int bouncesLeft;
        float turned;
    };
    for (const Case& c :
         {Case{"left", {0, 400}, 30, 3, -30}, Case{"right", {480, 400}, 30, 3, -30},
          Case{"top", {200, 854}, 30, 3, 125}, Case{"top", {200, 854}, -30, 3, -125},
          Case{"bottom", {200, 0}, 30, 3, 125}, Case{"last at bottom", {200, 0}, 150, 1, 30},
          Case{"last at bottom", {200, 0}, -150, 1, -270},
          Case{"last at top", {200, 854}, 30, 1, 125}}) {
        SCOPED_TRACE(c.edge);
        Bullet* shot = flyingShot();
        shot->setPosition(c.at);
        shot->setRotation(c.rotation);
        shot->setCollisionCount(c.bouncesLeft);
        shot->setSPEED2(600);
        shot->schedule(schedule_selector(Bullet::checkTSRotated));
        host.step();
        EXPECT_FLOAT_EQ(shot->getRotation(), c.turned);
        EXPECT_EQ(shot->bounceSpent, c.bouncesLeft == 1);
        // The check leaves the schedule after its turn; a shot still touching the edge would
        // otherwise be turned again in the next frame.
        EXPECT_FALSE(shot->isScheduled(schedule_selector(Bullet::checkTSRotated)));
        shot->removeFromParent();
    }
}

TEST_F(MotionsTest, AShotWithThreeBouncesFliesTwoLongLegsAndAShortLastOne) {
    Bullet* shot = flyingShot();
    shot->setBulletType(BULLET_BOUNCE);
    shot->setPosition(240, 427);
    shot->setRotation(-90);  // straight at the left edge
    shot->setCollisionCount(3);
    shot->setSPEED2(1200);
    shot->addHitEnemy(EnemyPlane::create());
    shot->schedule(schedule_selector(Bullet::checkTSRotated));
    shot->schedule(schedule_selector(Bullet::checkTSRotated2));
    shot->runAction(engine::MoveBy::create(0.75f, engine::Vec2(-900, 0)));
    host.stepUntil([&] { return shot->getCollisionCount() == 2; }, 60);
    EXPECT_FLOAT_EQ(shot->getRotation(), 90);
    // A bounce empties the list of enemies already hit, so the shot can hit the same enemy again
    // on its next leg.
    EXPECT_TRUE(shot->hitEnemies.empty());
    host.stepUntil([&] { return shot->getCollisionCount() == 1; }, 120);
    EXPECT_FLOAT_EQ(shot->getRotation(), -90);
    EXPECT_FALSE(shot->bounceSpent);
    host.stepUntil([&] { return shot->getCollisionCount() == 0; }, 120);
    EXPECT_TRUE(shot->bounceSpent);
    EXPECT_FALSE(shot->isScheduled(schedule_selector(Bullet::checkTSRotated2)));
    // 854 points at 1200 points a second.
    host.advance(854.0 / 1200 - 1.0 / 30);
    EXPECT_FALSE(recycled(shot));
    host.advance(2.0 / 30);
    EXPECT_TRUE(recycled(shot));
}

TEST_F(MotionsTest, AShotWithNoBouncesLeftEndsAtTheEdgeInsteadOfBouncingForEver) {
    Bullet* shot = flyingShot();
    shot->setPosition(0, 400);
    shot->setRotation(-60);
    // At this speed a whole 854 point leg fits in one frame, so three frames are enough to see the
    // shot end.
    shot->setSPEED2(854 * 60);
    shot->schedule(schedule_selector(Bullet::checkTSRotated));
    host.step(3);
    EXPECT_TRUE(recycled(shot));
}

TEST_F(MotionsTest, PathFacingWithALimitStopsInTheFrameTheLimitIsReached) {
    Bullet* shot = flyingShot();
    shot->setPosition(100, 100);
    shot->lastPosition = shot->getPosition();
    shot->setRotation(17);
    shot->runAction(engine::MoveBy::create(2, engine::Vec2(120, 0)));
    // The limit of half a second is 30 frames. The steps of 1, 2 and 26 below add up to 29 with
    // the check still running, and one more ends it.
    shot->openCorrectRotation(0.5f);
    host.step();
    EXPECT_FLOAT_EQ(shot->getRotation(), 17) << "moving along +x keeps the rotation";
    shot->stopAllActions();
    shot->runAction(engine::MoveBy::create(2, engine::Vec2(0, 120)));
    host.step(2);
    EXPECT_NEAR(shot->getRotation(), 0, 1e-3);
    host.step(26);
    EXPECT_TRUE(shot->isScheduled(schedule_selector(Bullet::correctRotation)));
    host.step();
    EXPECT_FALSE(shot->isScheduled(schedule_selector(Bullet::correctRotation)));
}

TEST_F(MotionsTest, FacingRidingAndGuidedFlightFollowTheirNodes) {
    engine::Node* body = engine::Node::create();
    body->setPosition(100, 0);
    scene->addChild(body);
    Bullet* facing = flyingShot();
    facing->setPosition(100, 100);
    facing->followSencondsWithTarget(body, frames(3));
    host.step();
    EXPECT_NEAR(facing->getRotation(), 0, 1e-3) << "an image pointing down faces the body below";
    host.step(4);
    EXPECT_FALSE(facing->isScheduled(schedule_selector(Bullet::checkRotation)));

    EnemyPlane* carrier = liveEnemy({200, 300});
    Bullet* rider = flyingShot();
    rider->addTargetAndOffset(carrier, {0, -40});
    host.step();
    EXPECT_EQ(rider->getPosition(), engine::Vec2(200, 260));
    carrier->removeFromParent();
    pools->enemyPlanes.eraseObject(carrier);
    host.step();
    EXPECT_EQ(rider->getParent(), nullptr) << "a rider whose node left the scene goes too";

    Bullet* guided = flyingShot();
    // Ending the guided flight moves the shot from the running list to the free one, so it has to
    // be listed as running first.
    pools->runningGDBullets.pushBack(guided);
    guided->setPosition(240, 0);
    guided->lastPosition = guided->getPosition();
    guided->checkGDBulletWithSpeed(100);
    host.step(8);
    EXPECT_NE(guided->getParent(), nullptr);
    host.step();
    EXPECT_EQ(guided->getParent(), nullptr);
    EXPECT_TRUE(pools->freeGDBullets.contains(guided));
    EXPECT_FALSE(pools->runningGDBullets.contains(guided));
}

TEST_F(MotionsTest, FacingAnEnemyEndsWithItsTimeOrWithTheEnemy) {
    EnemyPlane* enemy = liveEnemy({200, 100});
    Bullet* shot = flyingShot();
    shot->setPosition(100, 100);
    shot->followSencondsWithEnemy(enemy, 1);
    host.step();
    EXPECT_NEAR(shot->getRotation(), 90, 1e-3);
    pools->enemyPlanes.eraseObject(enemy);
    // The unlisted enemy now stands at bearing 0. A rotation that stays at 90 shows that facing
    // stopped without using the new position.
    enemy->setPosition(100, 200);
    host.step();
    EXPECT_FALSE(shot->isScheduled(schedule_selector(Bullet::checkRotation2)));
    EXPECT_NEAR(shot->getRotation(), 90, 1e-3);
}

TEST_F(MotionsTest, TheScrollingColumnSlidesDownAndWraps) {
    Bullet* shot = flyingShot(false);
    // The name has to be set before openList, which builds the effect's movement id from it.
    shot->setMName("pb_shot1");
    shot->setSPEED(60 * 249.5f);  // a third of a layer a frame
    shot->openList();
    ASSERT_NE(shot->listLayerA, nullptr);
    EXPECT_EQ(shot->listLayerA->getChildrenCount(), 5u);
    auto* effect = static_cast<engine::Armature*>(shot->listLayerA->getChildren().at(4));
    EXPECT_EQ(effect->getPosition(), engine::Vec2(250, 748.5f));
    EXPECT_EQ(effect->getAnimation()->getCurrentMovementID(), "pb_shot1_3");
    EXPECT_FLOAT_EQ(shot->listLayerB->getPositionY(), 748.5f);
    // A layer is 748.5 points high. Two frames of 249.5 put A at -499 and B at 249.5; the third
    // takes A to -748.5, where it wraps to 0.
    host.step(2);
    EXPECT_FLOAT_EQ(shot->listLayerA->getPositionY(), -499);
    EXPECT_FLOAT_EQ(shot->listLayerB->getPositionY(), 249.5f);
    host.step();
    EXPECT_FLOAT_EQ(shot->listLayerA->getPositionY(), 0) << "a full layer down, back to the top";
}

TEST_F(MotionsTest, ABlinkingShotCannotHitWhileItIsFadedOut) {
    Bullet* shot = flyingShot();
    shot->blinkShoot(1, 2, 2);
    // Hitting and opacity are checked apart: about 0.72 s in, the shot is invisible and cannot
    // hit, a second later it can, and full opacity is expected 0.25 s after that.
    host.advance(0.5 + 0.2 + 1.0 / 60);
    EXPECT_FALSE(shot->canHit);
    EXPECT_EQ(shot->getShowSprite()->getOpacity(), 0);
    host.advance(1.0);
    EXPECT_TRUE(shot->canHit);
    host.advance(0.25);
    EXPECT_EQ(shot->getShowSprite()->getOpacity(), 255);
}

}  // namespace
