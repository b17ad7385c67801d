/*
 * Follows two kinds of enemy fire that begin with an animation: a beam of segments hanging below
 * its enemy, and a burst fired from a marker on the upper layer. Each test launches a barrage,
 * steps through the 30 frames of warm-up and looks at the enemy's bullet list. The rest is about
 * endings: segments go back to their pool, and beams and markers must cope with an enemy that
 * disappears or with enemy fire being switched off. The frame counts depend on the lengths of the
 * animations, so the two must change together.
 */
#include <vector>

#include "BossFixture.h"
#include "engine/armature/Armature.h"
#include "engine/base/RefPtr.h"

namespace {

class EnemyLaserTest : public BossFixture {
  protected:
    static constexpr int kBeam = 9600;
    static constexpr int kBurst = 9601;
    // The warm-up and the marker play for 30 frames, the segments for 60.
    static constexpr int kWarmUpFrames = 30;

    // One shot, 30 below the enemy, with an attack of 5. No frame has run when this returns, so
    // the caller decides how far the warm-up gets.
    EnemyPlane* fireBeam(int type) {
        addBarrage(kBeam, type, {0}, {{{0, -30}, 0, 0}}, 1, 0, 300, kLaserBullet);
        EnemyPlane* enemy = spawn(engine::Vec2(240, 600));
        enemy->lauchBulletById(kBeam, 5);
        return enemy;
    }

    // Returns the first armature on the upper layer, so it finds the marker as long as no other
    // armature is there.
    engine::Armature* markerOnLayer() {
        for (engine::Node* child : layer->upperLayer->getChildren()) {
            if (auto* armature = dynamic_cast<engine::Armature*>(child)) {
                return armature;
            }
        }
        return nullptr;
    }
};

TEST_F(EnemyLaserTest, TheBeamHangsItsSegmentsBelowTheWarmUp) {
    struct Case {
        int type;
        float firstBody;
        float step;
        std::string headName;
        std::string bodyName;
    };
    for (const Case& c : {Case{4, -127, 39.5f, "laser1_1", "laser1_2"},
                          Case{10, -174.2f, 39.9f, "laser1", "laser1"}}) {
        EnemyPlane* enemy = fireBeam(c.type);
        host.step(kWarmUpFrames + 2);
        // One head and seven bodies. For type 4 the bodies hang from -127 down to -127 - 6 * 39.5
        // = -364 relative to the enemy, for type 10 from -174.2 to -413.6.
        ASSERT_EQ(enemy->bullets.size(), 8u) << c.type;
        Bullet* head = enemy->bullets.at(0);
        EXPECT_TRUE(near(head->getPosition() - enemy->getPosition(), engine::Vec2(0, -30), 1e-3f));
        EXPECT_EQ(head->getMName(), c.headName);
        EXPECT_EQ(head->getBulletType(), BULLET_ENEMY_LASER);
        EXPECT_EQ(head->getTag(), 305);
        EXPECT_FLOAT_EQ(head->getAtk(), 5);
        for (int k = 0; k < 7; ++k) {
            Bullet* body = enemy->bullets.at(static_cast<std::size_t>(k + 1));
            EXPECT_NEAR(body->getPositionY() - enemy->getPositionY(),
                        c.firstBody - c.step * static_cast<float>(k), 1e-3f)
                << c.type << " " << k;
            EXPECT_EQ(body->getMName(), c.bodyName);
        }
        // The beam is not fixed where it was fired: one frame after the enemy moves, the head is
        // again 30 below it.
        enemy->setPosition(engine::Vec2(200, 500));
        host.step();
        EXPECT_TRUE(near(head->getPosition(), engine::Vec2(200, 470), 1e-3f));
        // The segments' animation has run out by now. They are returned to the pool rather than
        // freed, which is why the head can still be read.
        host.step(60);
        EXPECT_TRUE(enemy->bullets.empty());
        EXPECT_EQ(head->getParent(), nullptr);
        EXPECT_TRUE(pools->availableBullets2.contains(head));
    }
}

TEST_F(EnemyLaserTest, SwitchingEnemyFireOffDuringTheWarmUpCancelsTheBeam) {
    EnemyPlane* enemy = fireBeam(4);
    host.step(2);
    // Falls inside the warm-up, so the switch has to be looked at again when the warm-up ends. The
    // warm-up's own armature must go from the enemy as well.
    EnemyPlane::isLauchEnemyBullet = false;
    host.step(kWarmUpFrames + 2);
    EXPECT_TRUE(enemy->bullets.empty());
    for (engine::Node* child : enemy->getChildren()) {
        EXPECT_EQ(dynamic_cast<engine::Armature*>(child), nullptr);
    }
}

TEST_F(EnemyLaserTest, ABeamWhoseEnemyIsGoneRemovesItself) {
    EnemyPlane* enemy = fireBeam(4);
    host.step(kWarmUpFrames + 2);
    // Copied before the enemy goes, since the segments are checked after it has left both the live
    // list and the scene.
    const EnemyPlane::ShotList beam = enemy->bullets;
    pools->enemyPlanes.eraseObject(enemy);
    enemy->removeFromParent();
    host.step(2);
    for (Bullet* segment : beam) {
        EXPECT_EQ(segment->getParent(), nullptr);
    }
}

TEST_F(EnemyLaserTest, ClearingTheBattleLetsGoOfTheEnemiesItsBeamsRide) {
    EnemyPlane* enemy = fireBeam(4);
    host.step(kWarmUpFrames + 2);
    const EnemyPlane::ShotList beam = enemy->bullets;
    ASSERT_EQ(beam.front()->target.get(), enemy);
    pools->clearBullets();
    // A cleared segment that kept its target would keep holding on to the enemy.
    for (Bullet* segment : beam) {
        EXPECT_EQ(segment->target.get(), nullptr);
    }
}

TEST_F(EnemyLaserTest, TheBurstLeavesTheMarkerPointAfterEachShotsDelay) {
    for (int slides : {0, 1}) {
        BarrageInfo& burst = addBarrage(kBurst, 14, {0.1f},
                                        {{{-40, 0}, 0, 0}, {{0, 10}, 0, 0.2f}, {{40, 0}, 0, 0.4f}});
        // With z at 1 the marker slides for its first 0.1 s; with 0 it stands still from the
        // start. After that both stay at the point measured here, which is checked against a
        // range.
        burst.z = slides;
        EnemyPlane* enemy = spawn(engine::Vec2(240, 700));
        enemy->lauchBulletById(kBurst, 3);
        host.step(2);
        engine::Armature* marker = markerOnLayer();
        ASSERT_NE(marker, nullptr);
        const engine::Vec2 early = marker->getPosition();
        host.advance(0.1f);
        const engine::Vec2 point = marker->getPosition();
        EXPECT_EQ(early == point, slides == 0);
        EXPECT_GE(point.x, 90);
        EXPECT_LT(point.x, 390);
        EXPECT_GE(point.y, 150);
        EXPECT_LT(point.y, 465);
        // 2 + 6 + 22 frames make up the 30 of the warm-up, so nothing may have been fired yet.
        host.step(kWarmUpFrames - 8);
        ASSERT_TRUE(enemy->bullets.empty());
        // Stops in the very frame the first shot appears, before it can fly away from the point it
        // is compared with. The first shot leaves from the marker's point, without the -40 of its
        // own entry.
        for (int frame = 0; frame < 4 && enemy->bullets.empty(); ++frame) {
            host.step();
        }
        EXPECT_EQ(markerOnLayer(), nullptr);
        ASSERT_EQ(enemy->bullets.size(), 1u);
        EXPECT_TRUE(near(enemy->bullets.front()->getPosition(), point, 1e-3f));
        // The other two shots are due 0.2 and 0.4 s after the first.
        for (std::size_t shots : {2u, 3u}) {
            host.advance(0.2f);
            EXPECT_EQ(enemy->bullets.size(), shots);
        }
        for (Bullet* shot : enemy->bullets) {
            EXPECT_EQ(shot->getBulletType(), BULLET_PLAIN);
        }
        // Leaves no enemy or shots of this pass to the next one, which looks for a marker again.
        pools->enemyPlanes.eraseObject(enemy);
        layer->clearAllBullet();
    }
}

TEST_F(EnemyLaserTest, AMarkerHoldsItsShooterSoNoNewEnemyFiresInItsPlace) {
    addBarrage(kBurst, 14, {0.1f}, {{{0, 0}, 0, 0}});
    EnemyPlane* shooter = spawn(engine::Vec2(240, 700));
    // The test's own reference accounts for a count of 1; whatever is above that belongs to the
    // marker.
    const engine::RefPtr<EnemyPlane> watched(shooter);
    shooter->lauchBulletById(kBurst, 3);
    host.step(2);
    pools->enemyPlanes.eraseObject(shooter);
    shooter->removeFromParent();
    host.step();
    // Freed, the shooter's address could go to the next enemy, which the marker would take for
    // its shooter: how soon memory is reused would decide whether it fires.
    EXPECT_GT(shooter->getReferenceCount(), 1u) << "the marker still holds its shooter";
    EnemyPlane* newcomer = spawn(engine::Vec2(240, 700));
    // Well past the moment the burst was due: neither the removed shooter nor the enemy standing
    // in its place may have fired.
    host.step(kWarmUpFrames + 30);
    EXPECT_EQ(markerOnLayer(), nullptr);
    EXPECT_TRUE(shooter->bullets.empty());
    EXPECT_TRUE(newcomer->bullets.empty());
    EXPECT_EQ(shooter->getReferenceCount(), 1u) << "and lets go once it is done";
    pools->enemyPlanes.eraseObject(newcomer);
}

}  // namespace
