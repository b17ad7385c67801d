/*
 * Places enemies and shots at chosen points in a battle layer, runs the collision pass by hand and
 * reads hit points, running lists and pools to see what each bullet type did. Tests call
 * checkMyBulletWithEnemy directly, so one call is one pass and nothing moves between two calls;
 * collisionDetection is called where the condition for running the pass is itself under test. A
 * plain hit takes 10 from an enemy that starts at 1000, unless the test gives other values. Tables
 * that loop over cases share one layer, so each round clears what it left in the lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/core/Director.h"
#include "game/battle/runtime/NewLaser.h"
#include "game/battle/scene/CollideFixture.h"

namespace {

class ShotsTest : public CollideFixture {
  protected:
    // Both conditions are needed: a live shot is in the running list and also in the scene. Guided
    // shots are kept in runningGDBullets, so this would report false for them.
    bool flying(Bullet* shot) const {
        return pools->myPlaneBullets.contains(shot) && shot->getParent() != nullptr;
    }
};

TEST_F(ShotsTest, APiercingShotHitsEachOfTwoEnemiesOnceWhileItCrossesThem) {
    // The enemies stand 20 apart with the shot midway, 10 from each centre, so it overlaps both in
    // all three passes. The expected 990 means the shot remembers whom it has hit.
    EnemyPlane* left = spawn({235, 400});
    EnemyPlane* right = spawn({255, 400});
    Bullet* shot = playerShot(BULLET_PIERCING, {245, 400});
    for (int pass = 0; pass < 3; ++pass) {
        layer->checkMyBulletWithEnemy();
    }
    EXPECT_FLOAT_EQ(left->hp, 990);
    EXPECT_FLOAT_EQ(right->hp, 990);
    EXPECT_TRUE(flying(shot));
}

TEST_F(ShotsTest, AConsumedShotGoesBackToItsPoolAndThePoolCountsStay) {
    EnemyPlane* enemy = spawn({240, 400});
    Bullet* shot = playerShot(BULLET_PLAIN, {240, 400});
    // This shot is far from the enemy and stays in use, so the pass has to return one particular
    // shot and not empty the running list.
    playerShot(BULLET_PLAIN, {100, 700});
    // Counted once both shots are out of the pool and before the pass, so the difference is the
    // recycling alone.
    const std::size_t free = pools->availableBullets0.size();
    const std::size_t used = pools->unAvailableBullets0.size();
    layer->checkMyBulletWithEnemy();
    EXPECT_FLOAT_EQ(enemy->hp, 990);
    EXPECT_TRUE(recycled(shot));
    EXPECT_FALSE(pools->myPlaneBullets.contains(shot));
    EXPECT_EQ(pools->availableBullets0.size(), free + 1);
    EXPECT_EQ(pools->unAvailableBullets0.size(), used - 1);
    // The sum stays the same when a shot is moved between the two lists, not created or dropped.
    EXPECT_EQ(pools->availableBullets0.size() + pools->unAvailableBullets0.size(), free + used);
}

TEST_F(ShotsTest, AnEnemyKilledByOneShotIsNotHitAgainByTheNextShotOfThePass) {
    EnemyPlane* weak = spawn({240, 400}, 10);
    EnemyPlane* strong = spawn({285, 400});
    // The killer must be tested before the other two, so it is made first. With 10 hit points the
    // weak enemy is gone at once; the shot at 235 is then 50 from the strong enemy and misses,
    // while the one at 262 is 23 away and hits.
    Bullet* killer = playerShot(BULLET_PLAIN, {240, 400});
    Bullet* onlyWeak = playerShot(BULLET_PLAIN, {235, 400});
    Bullet* both = playerShot(BULLET_PLAIN, {262, 400});
    layer->checkMyBulletWithEnemy();
    EXPECT_FALSE(pools->enemyPlanes.contains(weak));
    EXPECT_TRUE(recycled(killer));
    EXPECT_TRUE(flying(onlyWeak)) << "nothing left to hit";
    EXPECT_TRUE(recycled(both)) << "the next enemy in the list takes the hit";
    EXPECT_FLOAT_EQ(strong->hp, 990);
    EXPECT_EQ(layer->score, 0) << "the enemy's score of 0 is added once";
}

TEST_F(ShotsTest, ABeamEndsAtTheNearestEnemyAndHitsOnlyThatOne) {
    NewLaser* beam = NewLaser::createWithIdAndParent(8030, body());
    ASSERT_NE(beam, nullptr);
    beam->setTag(MyPlane::kHostTag);
    beam->setBulletType(BULLET_BEAM);
    beam->setAtk(10);
    body()->addChild(beam);
    pools->myPlaneBullets.pushBack(beam);
    // The farther enemy is added first, so a beam that simply took the first enemy in the list
    // would fail here.
    EnemyPlane* far = spawn({bodyAt().x, 600});
    EnemyPlane* near = spawn({bodyAt().x, 400});

    // The length has to be measured again after each change among the enemies. The beam stops 20
    // short of an enemy's centre: at 400 it ends at 380, at 600 it ends at 580, less the fighter's
    // own height.
    layer->initNonpeHeight();
    EXPECT_FLOAT_EQ(layer->hostLaserLength, 380 - bodyAt().y);
    EXPECT_NEAR(beam->getRect().front().size.height, 380 - bodyAt().y, 0.01);
    layer->checkMyBulletWithEnemy();
    EXPECT_FLOAT_EQ(near->hp, 990);
    EXPECT_FLOAT_EQ(far->hp, 1000);

    near->planeDie();
    layer->initNonpeHeight();
    EXPECT_FLOAT_EQ(layer->hostLaserLength, 580 - bodyAt().y);
    far->planeDie();
    layer->initNonpeHeight();
    const float visible = engine::Director::getInstance()->getVisibleSize().height;
    EXPECT_FLOAT_EQ(layer->hostLaserLength, visible - bodyAt().y) << "up to the top";
}

TEST_F(ShotsTest, AnEnemyThatCannotBeAttackedIsNeverHit) {
    for (BulletStatus type : {BULLET_PLAIN, BULLET_PIERCING, BULLET_LASER, BULLET_BOUNCE}) {
        SCOPED_TRACE(type);
        EnemyPlane* enemy = spawn({240, 400});
        enemy->setAttacked(false);
        Bullet* shot = playerShot(type, {240, 400});
        layer->checkMyBulletWithEnemy();
        EXPECT_FLOAT_EQ(enemy->hp, 1000);
        EXPECT_TRUE(flying(shot));
        // The next type gets a fresh enemy as the only one listed. Earlier shots keep flying,
        // which does no harm because the new enemy refuses hits too.
        pools->enemyPlanes.clear();
    }
}

TEST_F(ShotsTest, ABouncingShotPiercesUntilItHasBouncedThenItsNextHitConsumesIt) {
    EnemyPlane* enemy = spawn({240, 400});
    Bullet* shot = playerShot(BULLET_BOUNCE, {240, 400});
    layer->checkMyBulletWithEnemy();
    layer->checkMyBulletWithEnemy();
    EXPECT_FLOAT_EQ(enemy->hp, 990) << "once while it overlaps";
    EXPECT_TRUE(flying(shot));
    // Set by hand in place of a real bounce. From here the overlap that was ignored in the second
    // pass counts again, so the enemy drops from 990 to 980.
    shot->bounceSpent = true;
    layer->checkMyBulletWithEnemy();
    EXPECT_FLOAT_EQ(enemy->hp, 980) << "the hit list no longer counts";
    EXPECT_TRUE(recycled(shot));
}

TEST_F(ShotsTest, AGuidedShotDealsHalfToTheEnemyItFollowsAndSlowsWhileOverlapping) {
    struct Case {
        bool followsIt;
        float hpAfter;
    };
    for (const Case& c : {Case{true, 995}, Case{false, 990}}) {
        SCOPED_TRACE(c.followsIt);
        EnemyPlane* enemy = spawn({240, 400});
        EnemyPlane* elsewhere = spawn({100, 700});
        // Assembled by hand because a guided shot belongs in runningGDBullets, not in the list of
        // ordinary player shots.
        Bullet* shot = spriteBullet();
        shot->setWidthB(5);
        shot->setHeightB(5);
        shot->setBulletType(BULLET_GUIDED);
        shot->setAtk(10);
        shot->setSPEED(8);
        shot->setSPEED2(8);
        shot->hitInterval = 0.5f;
        // The followed enemy takes half of 10 and ends at 995; another enemy in the way takes the
        // full 10 and ends at 990. The second pass adds no damage in either case.
        shot->target = c.followsIt ? enemy : elsewhere;
        shot->setPosition(240, 400);
        layer->addChild(shot);
        pools->runningGDBullets.pushBack(shot);
        layer->checkMyBulletWithEnemy();
        layer->checkMyBulletWithEnemy();
        EXPECT_FLOAT_EQ(enemy->hp, c.hpAfter);
        EXPECT_FLOAT_EQ(shot->getSPEED2(), 4);
        // Moved off the enemy so that no new overlap slows it again. The interval of 0.5 s is 30
        // frames, and 35 are stepped.
        shot->setPosition(100, 100);
        host.step(35);
        EXPECT_FLOAT_EQ(shot->getSPEED2(), 8) << "back to speed after the hit interval";
        pools->enemyPlanes.clear();
        pools->runningGDBullets.clear();
        shot->removeFromParent();
    }
}

TEST_F(ShotsTest, AHitThatStartsASecondFormClearsEveryShotAndEndsTheShotTests) {
    EnemyPlane* changing = spawn({240, 400}, 100);
    changing->formAnimation = "anin_2";
    EnemyPlane* other = spawn({400, 600});
    // A hit of 60 would leave 40 of 100, below half, so the clamp to 50 shows. The second shot
    // lies on the other enemy, which keeps its 1000 because the pass stops first.
    playerShot(BULLET_PLAIN, {240, 400}, 60);
    playerShot(BULLET_PLAIN, {400, 600});
    Bullet* enemyFire = enemyShot(BULLET_PLAIN, {50, 50});
    layer->checkMyBulletWithEnemy();
    EXPECT_FLOAT_EQ(changing->hp, 50) << "held at half until the form has changed";
    EXPECT_FLOAT_EQ(other->hp, 1000);
    EXPECT_TRUE(pools->myPlaneBullets.empty());
    EXPECT_TRUE(pools->enemyBullets.empty());
    EXPECT_EQ(enemyFire->getParent(), nullptr);
}

TEST_F(ShotsTest, OnlyAFiringPlaneOrOneInItsSuperSkillHasItsShotsAndEnemyFireTested) {
    struct Case {
        bool firing;
        int state;
        bool tested;
    };
    for (const Case& c : {Case{false, 0, false}, Case{false, 5, false}, Case{true, 0, true},
                          Case{false, 4, true}}) {
        SCOPED_TRACE(c.state);
        plane->lauchBullet = c.firing;
        plane->planeState = c.state;
        EnemyPlane* enemy = spawn({240, 400});
        Bullet* shot = playerShot(BULLET_PLAIN, {240, 400});
        enemyShot(BULLET_PLAIN, bodyAt());
        // Refilled each round, so a value below 100 can only come from this round's enemy shot.
        plane->armor->setblood(100);
        layer->collisionDetection(0);
        EXPECT_EQ(enemy->hp < 1000, c.tested);
        EXPECT_EQ(flying(shot), !c.tested);
        EXPECT_EQ(blood() < 100, c.tested);
        pools->clearBullets();
        pools->initPar();
        // The third case's hit must not leave this set for the fourth, which expects the blood to
        // fall again.
        plane->hitInvulnerable = false;
    }
}

TEST_F(ShotsTest, AnImpactShotIsConsumedAndLeavesItsParticleHittingBehind) {
    EnemyPlane* enemy = spawn({240, 400});
    Bullet* shot = playerShot(BULLET_IMPACT, {240, 400});
    shot->particleId = 5;
    // The particle's attack is the volley's 30 times the factor 0.5, which gives 15.
    shot->volleyAtk = 30;
    shot->particleAtkFactor = 0.5f;
    layer->checkMyBulletWithEnemy();
    EXPECT_TRUE(recycled(shot));
    ASSERT_EQ(pools->collisionParticles.size(), 1u);
    MyParticleSystem* impact = pools->collisionParticles.front();
    EXPECT_EQ(impact->getParent(), plane);
    EXPECT_FLOAT_EQ(impact->getAtk(), 15);
    EXPECT_EQ(impact->getTag(), MyPlane::kHostTag);
    EXPECT_FLOAT_EQ(enemy->hp, 975) << "the shot's 10, then the particle's 15 in the same pass";
    layer->checkMyBulletWithEnemy();
    EXPECT_FLOAT_EQ(enemy->hp, 975) << "once per open window";
}

TEST_F(ShotsTest, AHitSparkOfThePiecesBarrageComesFromThePoolAndGoesBackWhenItEnds) {
    const std::vector<std::string> names{"muzzle_a", "anin_100"};
    // The plane keeps a pointer to this local list, so the list has to outlive the hits below. The
    // spark plays its second name.
    plane->hostMuzzleNames = &names;
    plane->hostMuzzleParticles = nullptr;
    spawn({240, 400});
    playerShot(BULLET_PLAIN, {240, 400});
    layer->checkMyBulletWithEnemy();
    ASSERT_EQ(layer->hitSparksInUse.size(), 1u);
    engine::Armature* spark = layer->hitSparksInUse.front();
    EXPECT_EQ(spark->getParent(), layer);
    EXPECT_FLOAT_EQ(spark->getScale(), 0.8f);
    EXPECT_EQ(spark->getAnimation()->getCurrentMovementID(), "anin_100");
    // The pool still holds the spark after it leaves the scene, so the pointer stays usable for
    // the comparison with the reused one.
    ASSERT_TRUE(host.stepUntil([&] { return spark->getParent() == nullptr; }, 300));
    EXPECT_TRUE(layer->hitSparksInUse.empty());
    EXPECT_TRUE(layer->hitSparkPool.contains(spark));

    playerShot(BULLET_PLAIN, {240, 400});
    layer->checkMyBulletWithEnemy();
    EXPECT_EQ(layer->hitSparksInUse.front(), spark) << "reused";
}

TEST_F(ShotsTest, TheDamageNodeCentresTheDigitsAndEndsWithTheStylesSign) {
    // Both styles get frames 0 to 10, one more than the ten digits. Equal widths of 12 make the
    // expected positions multiples of 12.
    for (int style = 1; style <= 2; ++style) {
        for (int digit = 0; digit <= 10; ++digit) {
            addFrame("hurt" + std::to_string(style) + "_" + std::to_string(digit) + ".png", 12, 16);
        }
    }
    engine::Node* node = layer->getDamageNodeByNum(120, true);
    ASSERT_EQ(node->getChildren().size(), 4u);
    // Children run from right to left in steps of 12: three digits and the sign make four.
    const std::vector<float> xs{12, 0, -12, -24};
    for (std::size_t k = 0; k < xs.size(); ++k) {
        EXPECT_FLOAT_EQ(node->getChildren().at(k)->getPositionX(), xs[k]) << k;
    }
    EXPECT_EQ(layer->getDamageNodeByNum(0, false)->getChildren().size(), 2u)
        << "the probe digit and the sign";
}

}  // namespace
