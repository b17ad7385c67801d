/*
 * Checks life missiles, the blasts they leave, blast shots and the shots that can shoot down other
 * shots. The tests put objects on the same spot, call one of the layer's collision passes directly
 * and then see which list or pool each object ended in. Whether a shot survives its hit depends on
 * its kind, and one that survives must not hurt the same target again in each pass; a wingman's
 * beam is the exception. The blast tests also step frames, because follow-up shots and the end of
 * the plane's blink come with time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "game/battle/runtime/BaoZhaNode.h"
#include "game/battle/scene/CollideFixture.h"

namespace {

class MissilesTest : public CollideFixture {
  protected:
    // A missile blast at the point, as the life missile leaves it at the end of its flight.
    BaoZhaNode* missileBlast(engine::Vec2 at, int divisor) {
        // The blast has to be both in the layer, to have a place on screen, and in missileBlasts,
        // the list the collision pass goes through. The divisor plays the part of a shot's attack
        // in the damage formula.
        BaoZhaNode* blast = pools->getBaoZhaFormFree();
        blast->damageDivisor = divisor;
        blast->setPosition(at);
        layer->addChild(blast, 17);
        pools->missileBlasts.pushBack(blast);
        return blast;
    }
};

TEST_F(MissilesTest, ALifeMissileLosesTheTruncatedAttackOfEachShotUntilItIsShotDown) {
    Bullet* missile = lifeMissile({240, 500}, 10);
    // What is left is cut to a whole number after each shot: 10 - 3.5 = 6.5 is kept as 6, then 6 -
    // 3.5 = 2.5 as 2. The third shot takes it below zero and the missile goes back to its pool.
    for (int expected : {6, 2}) {
        Bullet* shot = playerShot(BULLET_PLAIN, {240, 500}, 3.5f);
        layer->checkMyBulletWithLifeMissile();
        EXPECT_EQ(missile->getHp(), expected);
        EXPECT_TRUE(recycled(shot));
    }
    playerShot(BULLET_PLAIN, {240, 500}, 3.5f);
    layer->checkMyBulletWithLifeMissile();
    EXPECT_FALSE(pools->flyingLifeMissiles.contains(missile));
    EXPECT_TRUE(pools->freeLifeMissiles.contains(missile));
    EXPECT_EQ(missile->getParent(), nullptr);
}

TEST_F(MissilesTest, WhichShotsHitALifeMissileAndWhichFlyOn) {
    struct Case {
        BulletStatus type;
        bool hits;
        bool consumed;
    };
    // Three outcomes: the shot hits and is used up, hits and flies on, or ignores the missile. The
    // pass runs twice in each case, so a shot that flies on would show 80 instead of 90 if it hit
    // the same missile again.
    for (const Case& c : {Case{BULLET_PLAIN, true, true}, Case{BULLET_DEFENCE, true, true},
                          Case{BULLET_PIERCING, true, false}, Case{BULLET_LASER, true, false},
                          Case{BULLET_FOLLOW_BEZIER, false, false},
                          Case{BULLET_BOUNCE, false, false}, Case{BULLET_BLAST, false, false}}) {
        SCOPED_TRACE(c.type);
        Bullet* missile = lifeMissile({240, 500}, 100);
        Bullet* shot = playerShot(c.type, {240, 500});
        layer->checkMyBulletWithLifeMissile();
        layer->checkMyBulletWithLifeMissile();
        EXPECT_EQ(missile->getHp(), c.hits ? 90 : 100) << "once while it overlaps";
        EXPECT_EQ(recycled(shot), c.consumed);
        pools->flyingLifeMissiles.clear();
        pools->myPlaneBullets.clear();
    }
}

TEST_F(MissilesTest, AWingmansBeamHitsTheLifeMissileItEndsAtWhileItCanHit) {
    Bullet* missile = lifeMissile({240, 500}, 100);
    Bullet* beam = playerShot(BULLET_BEAM, {240, 500}, 10, MyPlane::kLeftWingmanTag);
    beam->setHeightB(100);
    // The beam's rectangle starts 95 points below the missile's.
    layer->wingLaserLength1 = 95;
    layer->checkMyBulletWithLifeMissile();
    EXPECT_EQ(missile->getHp(), 90);
    layer->checkMyBulletWithLifeMissile();
    EXPECT_EQ(missile->getHp(), 80) << "no hit list: every pass while it can hit";
    beam->canHit = false;
    layer->checkMyBulletWithLifeMissile();
    EXPECT_EQ(missile->getHp(), 80);
    beam->canHit = true;
    layer->wingLaserLength1 = 200;
    layer->checkMyBulletWithLifeMissile();
    EXPECT_EQ(missile->getHp(), 80) << "the beam ends elsewhere";
}

TEST_F(MissilesTest, ADefenceShotWipesOutAStreamOfEnemyShotsButNotBeamsOrShootableShots) {
    Bullet* defence = playerShot(BULLET_DEFENCE, {240, 500});
    pools->denfenseBullets.pushBack(defence);
    std::vector<Bullet*> stream;
    // Four neighbouring entries of the flying list go in one pass, so removing one must not make
    // the loop skip the next.
    for (int k = 0; k < 4; ++k) {
        stream.push_back(enemyShot(BULLET_PLAIN, {236 + 2.0f * static_cast<float>(k), 500}));
    }
    Bullet* beam = enemyShot(BULLET_ENEMY_LASER, {240, 500});
    Bullet* shootable = enemyShot(BULLET_DEFENCE, {240, 500});
    layer->CheckDenfenseBullets();
    for (Bullet* shot : stream) {
        EXPECT_FALSE(pools->enemyBullets.contains(shot));
        EXPECT_TRUE(pools->availableBullets3.contains(shot));
    }
    EXPECT_TRUE(pools->enemyBullets.contains(beam));
    EXPECT_TRUE(pools->enemyBullets.contains(shootable));
    EXPECT_TRUE(pools->denfenseBullets.contains(defence));
    Bullet* later = enemyShot(BULLET_AIMED, {240, 500});
    layer->CheckDenfenseBullets();
    EXPECT_FALSE(pools->enemyBullets.contains(later)) << "and goes on doing so";
}

TEST_F(MissilesTest, ABlastShotBurstsAtTheFirstEnemyIntoAColumnOfFourPiercingShots) {
    // The pack's export, whose burst movement plays once.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
        "animation/barrage_tx/pb_class_a.ExportJson");
    EnemyPlane* first = spawn({240, 400});
    EnemyPlane* second = spawn({250, 400});
    Bullet* blast = armatureBullet();
    pools->addAvailableBullet(blast);
    pools->getAvailableBulletSingle();
    blast->setBulletType(BULLET_BLAST);
    blast->setMName("blast1");
    blast->setAtk(7);
    blast->setTag(MyPlane::kDeputyTag);
    blast->setPosition(first->getPosition());
    layer->addChild(blast);
    pools->tempMissiles.pushBack(blast);
    // A shot with an empty rectangle could not touch anything, and the checks below would fail for
    // the wrong reason.
    ASSERT_FALSE(blast->getRect().empty());

    layer->checkTempMissileWithEnemy();
    EXPECT_FLOAT_EQ(first->hp, 1000) << "the blast shot itself deals nothing";
    EXPECT_FLOAT_EQ(second->hp, 1000);
    EXPECT_FALSE(pools->tempMissiles.contains(blast));
    EXPECT_FALSE(pools->myPlaneBullets.contains(blast));
    // The shot is replaced by a burst armature, whose movement is the shot's name with "_1" added.
    ASSERT_EQ(layer->missileHitsInUse.size(), 1u);
    engine::Armature* burst = layer->missileHitsInUse.front();
    EXPECT_EQ(burst->getAnimation()->getCurrentMovementID(), "blast1_1");

    // The frame at which a follow-up shot first stands at each height above the blast.
    std::vector<int> appeared(4, -1);
    for (int frame = 0; frame < 300; ++frame) {
        for (Bullet* shot : pools->myPlaneBullets) {
            const float rise = shot->getPositionY() - first->getPositionY();
            // Rounds the height to the nearest step of 211: a rise of 422 gives 2.5 and so 2.
            const int k = static_cast<int>(rise / 211.0f + 0.5f);
            // The range check comes before the lookup, so the index stays within the four entries.
            // A step already seen is skipped, because the shots fly on and only their first
            // position is exact.
            if (shot->getBulletType() != BULLET_BLAST_FRAGMENT || k < 0 || k > 3 ||
                appeared[static_cast<std::size_t>(k)] >= 0) {
                continue;
            }
            appeared[static_cast<std::size_t>(k)] = frame;
            EXPECT_FLOAT_EQ(rise, 211.0f * static_cast<float>(k));
            EXPECT_FLOAT_EQ(shot->getPositionX(), first->getPositionX());
            EXPECT_FLOAT_EQ(shot->getAtk(), 7);
            EXPECT_EQ(shot->getTag(), MyPlane::kDeputyTag);
            EXPECT_EQ(shot->getParent(), layer);
        }
        // Stepping after the look means that shots present right after the collision count as
        // frame 0.
        host.step();
    }
    // Only the first shot needs its own check; a later one that never came stays at -1 and gives a
    // negative gap below.
    ASSERT_GE(appeared[0], 0);
    EXPECT_TRUE(layer->missileHitPool.contains(burst));
    EXPECT_EQ(burst->getParent(), nullptr);
    for (std::size_t k = 1; k < 4; ++k) {
        // 5/12 s apart: 25 frames, give or take the frame the delay ends in.
        EXPECT_NEAR(appeared[k] - appeared[k - 1], 25, 1) << k;
    }
}

TEST_F(MissilesTest, AMissileBlastHurtsThePlaneOnceHoweverLongItStandsInIt) {
    layer->stagePower = 100;
    layer->enemyAtkK = 2;
    missileBlast(bodyAt(), 40);
    EXPECT_TRUE(layer->checkMissileBlastWithMyPlane());
    // 100 / 40 * 2 = 5 blood.
    EXPECT_FLOAT_EQ(blood(), 95);
    EXPECT_TRUE(plane->hitInvulnerable);
    // 60 frames are past the 42 of the blink, so it is the blast's own record of the hit, not the
    // blink, that keeps the blood at 95.
    host.step(60);
    EXPECT_FALSE(layer->checkMissileBlastWithMyPlane());
    EXPECT_FLOAT_EQ(blood(), 95);
    missileBlast(bodyAt() + engine::Vec2(20, 0), 40);
    layer->collisionDetectionMyPlane();
    EXPECT_FLOAT_EQ(blood(), 90) << "a second blast hurts again once the blink is over";
}

// A divisor of zero still counts as a contact, so the call returns true, but the damage is zero.
TEST_F(MissilesTest, ABlastWithoutADivisorTakesNothing) {
    missileBlast(bodyAt(), 0);
    EXPECT_TRUE(layer->checkMissileBlastWithMyPlane());
    EXPECT_FLOAT_EQ(blood(), 100);
}

TEST_F(MissilesTest, AShootableEnemyShotStopsPlayerShotsAndFallsOnlyToADefenceShot) {
    Bullet* target = enemyShot(BULLET_DEFENCE, {240, 500});
    pools->enemyDenfenseBullets.pushBack(target);
    Bullet* piercing = playerShot(BULLET_PIERCING, {240, 500});
    Bullet* plain = playerShot(BULLET_PLAIN, {240, 500});
    // The target survives both shots. The plain one is used up by it, the piercing one flies on.
    layer->CheckEnemyDenfenseBullets();
    EXPECT_TRUE(pools->myPlaneBullets.contains(piercing));
    EXPECT_TRUE(recycled(plain));
    EXPECT_TRUE(pools->enemyDenfenseBullets.contains(target));
    Bullet* defence = playerShot(BULLET_DEFENCE, {240, 500});
    pools->denfenseBullets.pushBack(defence);
    layer->CheckEnemyDenfenseBullets();
    // The defence shot and its target destroy each other, and both must leave every list they were
    // in: the flying list and the separate list of their kind.
    EXPECT_TRUE(recycled(defence));
    EXPECT_FALSE(pools->denfenseBullets.contains(defence));
    EXPECT_FALSE(pools->enemyDenfenseBullets.contains(target));
    EXPECT_FALSE(pools->enemyBullets.contains(target));
    EXPECT_EQ(target->getParent(), nullptr);
}

}  // namespace
