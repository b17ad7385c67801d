/*
 * Checks the shots fired by the player's plane, its wingmen and its deputy, one weapon kind after
 * another. The number given to firingPlane picks the equipment, and a test then calls the piece's
 * firing method directly instead of waiting for its timer. Shots are found again by parent and
 * tag: 300 for the host, 301 and 302 for the left and right wingman, 303 for the deputy. Several
 * tests repeat a weapon outside battle, where shots still appear but are not registered as in
 * battle. Pooled shots are compared by pointer to show reuse.
 */
#include <cmath>
#include <cstddef>
#include <map>
#include <vector>

#include "ShotsFixture.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/MyParticleSystem.h"
#include "game/battle/runtime/NewLaser.h"
#include "game/data/BulletModel.h"

namespace {

using EquipmentShotsTest = ShotsFixture;

// Puts an enemy with a 20 by 20 hit box, centred on its position, into the shared enemy list where
// guided shots look for targets. It is not added to the scene.
EnemyPlane* enemyAt(engine::Vec2 at) {
    EnemyPlane* enemy = EnemyPlane::create();
    enemy->setPosition(at);
    enemy->setRectCollision({engine::Rect(-10, -10, 20, 20)});
    Global::getInstance()->enemyPlanes.pushBack(enemy);
    return enemy;
}

TEST_F(EquipmentShotsTest, ABarrageOutsideThePiecesListFiresOnlyDuringASuperSkill) {
    MyPlane* plane = firingPlane(100);
    struct Case {
        int state;
        int barrage;
        std::size_t shots;
    };
    // Barrage 1001 belongs to the piece and fires in all three states; 9300 does not and needs
    // state 4. State 3 behaves like state 0 here.
    for (const Case& c : {Case{0, 1001, 1}, Case{3, 1001, 1}, Case{0, 9300, 0}, Case{3, 9300, 0},
                          Case{4, 9300, 1}, Case{4, 1001, 1}}) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " barrage " << c.barrage);
        plane->planeState = c.state;
        plane->host->ordinaryAndLocationBullet(c.barrage, 0, 10);
        EXPECT_EQ(shotsOf(plane, 300).size(), c.shots);
        for (Bullet* shot : shotsOf(plane, 300)) {
            // Shots are removed after each case, or the next count would include them.
            shot->removeFromParent();
        }
    }
    plane->planeState = 0;
    // With firing switched off even the piece's own barrage stays silent.
    plane->setLauchBullet(false);
    plane->host->ordinaryAndLocationBullet(1001, 0, 10);
    EXPECT_TRUE(shotsOf(plane, 300).empty());
}

// Rating barrages 1001 to 1004 fire bullet 201; 1002 is the busiest: 3 shots, 2 volleys a launch,
// a launch each 60 / 900 s and each shot out for 1000 / 900 s, so 18 launches in flight.
TEST_F(EquipmentShotsTest, ShotsInFlightAreThoseOfTheBusiestRatingAddedOverPieces) {
    MyPlane* plane = firingPlane(100);
    BulletModel* shot = MyUtil::getBulletById(201);
    std::map<BulletModel*, std::size_t> shots;
    plane->host->addShotsInFlight(shots);
    ASSERT_EQ(shots.size(), 1u);
    // 3 shots x 2 volleys x 18 launches = 108.
    EXPECT_EQ(shots[shot], 108u);
    // Counts are added to what the map already holds under the same bullet, so a second piece
    // firing it raises the total to 216 instead of replacing it.
    plane->host->addShotsInFlight(shots);
    EXPECT_EQ(shots[shot], 216u);
}

TEST_F(EquipmentShotsTest, AShotMadeAheadIsTakenOnlyWhereANewOneWouldBeMade) {
    MyPlane* plane = firingPlane(100);
    BulletModel* model = MyUtil::getBulletById(201);
    pools->stockShots(model, 2);
    ASSERT_EQ(pools->shotStock[201].size(), 2u);
    // Stocked shots are taken from the back, so this is the one the next launch must use.
    Bullet* stocked = pools->shotStock[201].back();

    plane->host->ordinaryAndLocationBullet(1003, 0, 10);
    const std::vector<Bullet*> first = shotsOf(plane, 300);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first.front(), stocked);
    EXPECT_EQ(pools->shotStock[201].size(), 1u);
    host.step();
    EXPECT_TRUE(pools->unAvailableBullets.contains(stocked)) << "it outlives the stock's hold";

    // A returned shot is reused before the stock is touched.
    stocked->removeFromParent();
    // Leaving the scene is not enough for reuse: the shot must also be moved out of the pool's
    // list of bullets in use.
    pools->removeUnAvailableBullet(stocked);
    plane->host->ordinaryAndLocationBullet(1003, 0, 10);
    EXPECT_EQ(shotsOf(plane, 300), first);
    EXPECT_EQ(pools->shotStock[201].size(), 1u);

    pools->clearBullets();
    EXPECT_TRUE(pools->shotStock.empty()) << "the stock goes with the battle";
}

TEST_F(EquipmentShotsTest, AStraightShotStartsAtTheVisualPlusBothOffsets) {
    MyPlane* plane = firingPlane(100);
    plane->host->ordinaryAndLocationBullet(1001, 0, 10);
    const std::vector<Bullet*> shots = shotsOf(plane, 300);
    ASSERT_EQ(shots.size(), 1u);
    Bullet* shot = shots.front();
    // Visual (240, 150) + start (0, 20) + shot (5, -10).
    EXPECT_EQ(shot->getPosition(), engine::Vec2(245, 160));
    EXPECT_FLOAT_EQ(shot->getAtk(), 10);
    EXPECT_FLOAT_EQ(shot->volleyAtk, 20);
    EXPECT_FLOAT_EQ(shot->getScale(), 0.75f);
    EXPECT_EQ(shot->getLocalZOrder(), -10);
    EXPECT_EQ(shot->getBulletType(), BULLET_PLAIN);
    EXPECT_EQ(shot->getMName(), "pb_shot1");
    EXPECT_TRUE(pools->myPlaneBullets.contains(shot));
}

// Both wingmen fire the same barrage with the same arguments, so the change of sign comes from the
// right one itself.
TEST_F(EquipmentShotsTest, TheRightWingmanMirrorsTheLeftOnesAngle) {
    MyPlane* plane = firingPlane(100);
    plane->leftWingman->ordinaryAndLocationBullet(2001, 0, 5);
    plane->rightWingman->ordinaryAndLocationBullet(2001, 0, 5);
    const std::vector<Bullet*> left = shotsOf(plane, 301);
    const std::vector<Bullet*> right = shotsOf(plane, 302);
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_FLOAT_EQ(left.front()->getRotation(), -30);
    EXPECT_FLOAT_EQ(right.front()->getRotation(), 30);
}

TEST_F(EquipmentShotsTest, ADefenceShotHitsForTheWholeVolleyAndGuardsOnlyInBattle) {
    // Both rounds fire the same barrage; battle alone decides whether the shot is listed among the
    // defence bullets. The attack stays the same.
    for (bool inBattle : {true, false}) {
        SCOPED_TRACE(inBattle);
        MyPlane* plane = firingPlane(100, inBattle);
        plane->host->ordinaryAndLocationBullet(1002, 0, 10);
        const std::vector<Bullet*> shots = shotsOf(plane, 300);
        ASSERT_EQ(shots.size(), 1u);
        // 10 x count 2 x three offsets / 3.
        EXPECT_FLOAT_EQ(shots.front()->getAtk(), 20);
        EXPECT_EQ(pools->denfenseBullets.contains(shots.front()), inBattle);
        plane->removeFromParent();
    }
}

TEST_F(EquipmentShotsTest, AnImpactShotStartsAtTheShootPointItself) {
    MyPlane* plane = firingPlane(100);
    plane->host->ordinaryAndLocationBullet(1003, 0, 10);
    const std::vector<Bullet*> shots = shotsOf(plane, 300);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots.front()->particleId, 5);
    EXPECT_FLOAT_EQ(shots.front()->hitInterval, 0.2f);
    EXPECT_FLOAT_EQ(shots.front()->particleAtkFactor, 0.5f);
    EXPECT_EQ(shots.front()->getBulletType(), BULLET_IMPACT);
}

TEST_F(EquipmentShotsTest, ALaserIsAColumnOfPooledSegmentsOnThePiecesVisual) {
    MyPlane* plane = firingPlane(102);
    // Segments are children of the piece's visual, not of the plane, so they are searched for
    // there and their positions are relative to it: the first sits at (0, 0), the second 179.65
    // above.
    engine::Node* visual = plane->host->getShowSprite();
    plane->host->laserBullet(1201, 0, 8);
    // In battle the laser restarted the body's timer; stopped here to watch one shot.
    EXPECT_TRUE(plane->host->isScheduled(schedule_selector(HostPlane::FireStarter)));
    plane->host->CloseAtk();
    // 3416 / (1000 x 3) rounds up to 2.
    std::vector<Bullet*> segments = shotsOf(visual, 300);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0]->getPosition(), engine::Vec2(0, 0));
    EXPECT_NEAR(segments[1]->getPositionY(), 179.65, 1e-4);
    for (Bullet* segment : segments) {
        EXPECT_EQ(segment->getBulletType(), BULLET_LASER);
        EXPECT_FLOAT_EQ(segment->getAtk(), 8);
        EXPECT_EQ(movementOf(segment->getShowSprite()), "j200_1_1");
        EXPECT_TRUE(pools->unAvailableLasers.contains(segment));
    }
    // The opening movement leads into the looping beam.
    host.advance(0.2);
    EXPECT_EQ(movementOf(segments[0]->getShowSprite()), "j200_1");
    // Back in the pool once the segment has closed; the next shot takes the same nodes.
    host.advance(1.0);
    EXPECT_TRUE(shotsOf(visual, 300).empty());
    EXPECT_EQ(pools->availableLasers.size(), 2u);
    // The pool held two segments, and both must come back. Their order is not fixed, so each may
    // be either of the earlier nodes.
    plane->host->laserBullet(1201, 0, 8);
    for (Bullet* segment : shotsOf(visual, 300)) {
        EXPECT_TRUE(segment == segments[0] || segment == segments[1]);
    }
}

TEST_F(EquipmentShotsTest, ALaserInAPreviewStopsThePiecesTimer) {
    MyPlane* plane = firingPlane(102, false);
    // The timer is started first so that the check can tell a stopped timer from one that was not
    // running. In battle the same call leaves it scheduled.
    plane->host->OpenAtk();
    plane->host->laserBullet(1201, 0, 8);
    EXPECT_FALSE(plane->host->isScheduled(schedule_selector(HostPlane::FireStarter)));
}

TEST_F(EquipmentShotsTest, TheWoodLaserKeepsOneBeamOfItsOwn) {
    MyPlane* plane = firingPlane(103);
    engine::Node* visual = plane->host->getShowSprite();
    // A laser segment of the same piece carries the same tag but is not the beam.
    Bullet* segment = Bullet::createWithArmatureName("pb_class_a");
    visual->addChild(segment, -10, 300);
    plane->host->woodLaserBullet(1301, 10);
    // The second call finds the beam and updates its attack from 10 to 25 instead of adding
    // another.
    plane->host->woodLaserBullet(1301, 25);
    std::vector<NewLaser*> beams;
    for (engine::Node* child : visual->getChildren()) {
        // Tag 300 is shared with the laser segment, so the beam has to be told apart by its type.
        // The segment's attack staying at 0 shows that the firing code makes the same distinction.
        if (auto* beam = dynamic_cast<NewLaser*>(child)) {
            beams.push_back(beam);
        }
    }
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(beams.front()->getTag(), 300);
    EXPECT_FLOAT_EQ(beams.front()->getAtk(), 25);
    EXPECT_EQ(beams.front()->getBulletType(), BULLET_BEAM);
    EXPECT_FLOAT_EQ(segment->getAtk(), 0);
    EXPECT_TRUE(pools->myPlaneBullets.contains(beams.front()));
}

TEST_F(EquipmentShotsTest, ABlastFliesExplodesAndSetsOffAColumnMirroredByItsSide) {
    for (int shot : {0, 1}) {
        SCOPED_TRACE(shot);
        MyPlane* plane = firingPlane(101);
        // Taken before firing, because the explosion column is placed relative to this point.
        const engine::Vec2 shoot = plane->deputy->getShootPoint();
        plane->deputy->blastAni(3101, shot, 12);
        std::vector<Bullet*> flying = shotsOf(plane, 303);
        ASSERT_EQ(flying.size(), 1u);
        EXPECT_EQ(flying.front()->getBulletType(), BULLET_BLAST);
        EXPECT_TRUE(pools->tempMissiles.contains(flying.front()));
        // The flight lasts half a second; the extra frame lets its end be handled, after which the
        // shot no longer counts as a missile.
        host.advance(0.5 + 1.0 / 60);
        EXPECT_FALSE(pools->tempMissiles.contains(flying.front()));
        // Shot 0 explodes 60 to the left and shot 1 60 to the right, the latter with its column
        // flipped by a skew of 180.
        const float x = shoot.x + (shot == 0 ? -60 : 60);
        // The column comes after the explosion; it completes though the plane stops firing.
        plane->setLauchBullet(false);
        std::vector<engine::Vec2> column;
        for (int frame = 0; frame < 180; ++frame) {
            host.step();
            for (Bullet* blast : shotsOf(plane, 303)) {
                if (blast->getBulletType() == BULLET_BLAST_FRAGMENT &&
                    std::find(column.begin(), column.end(), blast->getPosition()) == column.end()) {
                    column.push_back(blast->getPosition());
                    EXPECT_FLOAT_EQ(blast->getRotationSkewY(), shot == 0 ? 0 : 180);
                    EXPECT_FLOAT_EQ(blast->getAtk(), 12);
                }
            }
        }
        ASSERT_EQ(column.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            // The column starts 120 above the shoot point and climbs by 211 a step, its fourth
            // blast being at 120 + 633 = 753.
            EXPECT_EQ(column[i], engine::Vec2(x, shoot.y + 120 + 211.0f * i));
        }
        plane->removeFromParent();
    }
}

TEST_F(EquipmentShotsTest, ABlastInAPreviewIsNoMissile) {
    MyPlane* plane = firingPlane(101, false);
    plane->deputy->blastAni(3101, 0, 12);
    EXPECT_EQ(shotsOf(plane, 303).size(), 1u);
    EXPECT_TRUE(pools->tempMissiles.empty());
}

TEST_F(EquipmentShotsTest, AStraightCurvedLaneWithoutTargetFliesUpTheScreen) {
    MyPlane* plane = firingPlane(102);
    // No target is passed, yet the shot ends up with one of its own to fly to.
    plane->leftWingman->BezierBullet(2201, 4, 6, nullptr, false);
    std::vector<Bullet*> shots = shotsOf(plane, 301);
    ASSERT_EQ(shots.size(), 1u);
    Bullet* shot = shots.front();
    const engine::Vec2 start = shot->getPosition();
    ASSERT_NE(shot->target.get(), nullptr);
    EXPECT_EQ(shot->getBulletType(), BULLET_BEZIER);
    host.advance(0.5);
    EXPECT_NEAR(shot->getPositionX(), start.x, 1e-3);
    // Half of the one-second flight covers 427 points. Two spare frames after the full second let
    // the shot be removed.
    EXPECT_NEAR(shot->getPositionY(), start.y + 427, 1.0);
    host.advance(0.5 + 2.0 / 60);
    EXPECT_EQ(shot->getParent(), nullptr);
}

TEST_F(EquipmentShotsTest, AMirroredCurvedShotSwapsTheSidesOfItsLane) {
    // Lane 4 is left out because it runs straight and would have no side to mirror.
    for (int lane = 0; lane < 4; ++lane) {
        SCOPED_TRACE(lane);
        MyPlane* plane = firingPlane(102);
        const float startX = plane->leftWingman->getShootPoint().x;
        plane->leftWingman->BezierBullet(2201, lane, 6, nullptr, false);
        plane->rightWingman->BezierBullet(2201, lane, 6, nullptr, true);
        host.advance(0.1);
        const std::vector<Bullet*> plain = shotsOf(plane, 301);
        const std::vector<Bullet*> mirrored = shotsOf(plane, 302);
        ASSERT_EQ(plain.size(), 1u);
        ASSERT_EQ(mirrored.size(), 1u);
        const float rightStartX = plane->rightWingman->getShootPoint().x;
        // Sides are measured from each wingman's own shoot point, since the two start at different
        // places. The plain side must not be zero, or the mirrored comparison would hold for a
        // straight path too.
        const float plainSide = plain.front()->getPositionX() - startX;
        EXPECT_NE(plainSide, 0);
        EXPECT_NEAR(mirrored.front()->getPositionX() - rightStartX, -plainSide, 1e-3);
        plane->removeFromParent();
    }
}

TEST_F(EquipmentShotsTest, ACurvedHomingShotStartsAtTheShootPointWithItsTrail) {
    MyPlane* plane = firingPlane(103);
    plane->leftWingman->BezierBullet2(2301, 0, 4, false, nullptr);
    plane->rightWingman->BezierBullet2(2301, 0, 4, true, nullptr);
    const std::vector<Bullet*> left = shotsOf(plane, 301);
    const std::vector<Bullet*> right = shotsOf(plane, 302);
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(left.front()->getPosition(), plane->leftWingman->getShootPoint());
    EXPECT_EQ(left.front()->getBulletType(), BULLET_BEZIER2);
    EXPECT_FLOAT_EQ(left.front()->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(left.front()->getAtk(), 4);
    // For this kind, target holds the shot's trail, not something to hit. The trail is a child of
    // the plane, beside the shot and below it, so it does not move with the shot by itself.
    auto* trail = dynamic_cast<MyParticleSystem*>(left.front()->target.get());
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getParent(), plane);
    EXPECT_LT(trail->getPositionY(), left.front()->getPositionY());
    host.advance(0.2);
    // Both escorts' shots curve out to mirrored sides of their own shoot points.
    EXPECT_NEAR(left.front()->getPositionX() - plane->leftWingman->getShootPoint().x,
                plane->rightWingman->getShootPoint().x - right.front()->getPositionX(), 1e-3);
}

TEST_F(EquipmentShotsTest, AGuidedShotTakesTheFirstEnemyInItsBand) {
    MyPlane* plane = firingPlane(102);
    const engine::Vec2 shoot = plane->deputy->getShootPoint();
    plane->deputy->openGDBullet(3201, 0, 30);
    // Without an enemy to aim at, no shot is made at all.
    EXPECT_TRUE(shotsOf(plane, 303).empty());
    // The first enemy in the list, 200 to the side, is passed over for the second. The third is
    // the nearest and directly above but comes later in the list, so distance does not decide the
    // choice.
    enemyAt(shoot + engine::Vec2(200, 300));
    EnemyPlane* far = enemyAt(shoot + engine::Vec2(50, 700));
    enemyAt(shoot + engine::Vec2(0, 100));
    plane->deputy->openGDBullet(3201, 0, 30);
    const std::vector<Bullet*> shots = shotsOf(plane, 303);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots.front()->target.get(), far);
    EXPECT_FLOAT_EQ(shots.front()->getAtk(), 30);
    EXPECT_FLOAT_EQ(shots.front()->hitInterval, 0.2f);
    // The offset (50, 700) lies at about 85.9 degrees, so the shot leans 90 - 85.9 = 4.1 degrees
    // clockwise from straight up.
    const float facing = -(std::atan2(700.0f, 50.0f) * 57.29578f) + 90;
    EXPECT_NEAR(shots.front()->getRotation(), facing, 1e-3);
}

TEST_F(EquipmentShotsTest, AFollowCurveSharesItsAttackTwice) {
    MyPlane* plane = firingPlane(103);
    // The caller has already divided 60 by 6, and the method divides the resulting 10 by 6 again,
    // leaving about 1.67 per shot.
    plane->deputy->openFollowBezierBullet(3301, 0, 60.0f / 6);
    const std::vector<Bullet*> shots = shotsOf(plane, 303);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots.front()->getAtk(), 60.0f / 6 / 6, 1e-5);
    EXPECT_EQ(shots.front()->getBulletType(), BULLET_FOLLOW_BEZIER);
    EXPECT_EQ(shots.front()->getPosition(), plane->deputy->getShootPoint());
}

}  // namespace
