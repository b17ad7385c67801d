/*
 * Checks what happens when enemy bodies, shots, beams and missiles meet the player's plane, and
 * how the flying lists and pools are left afterwards. The tests place targets at the plane's body,
 * run a collision pass by hand, then read blood, ratings and list membership. Between passes
 * host.step moves timers and actions on, sixty steps to the second. A hit that the plane survives
 * starts a 0.7 s blink that blocks further hits, so a test that hits again must step past it or
 * clear hitInvulnerable. With the fixture's defaults a shot costs 25 of 100 blood.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Scheduler.h"
#include "game/battle/player/PlaneDricetion.h"
#include "game/battle/player/Wingman.h"
#include "game/battle/runtime/EnemyMissile.h"
#include "game/battle/runtime/MyParticleSystem.h"
#include "game/battle/scene/CollideFixture.h"

namespace {

// Adds only the prop armature and a shorthand for one pass of enemy fire; the layer, plane, pools
// and spawning helpers come from CollideFixture.
class HitsTest : public CollideFixture {
  protected:
    void SetUp() override {
        CollideFixture::SetUp();
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
            "animation/ui/prop_1.ExportJson");
    }

    // One frame of enemy fire against the plane, as the pass runs it.
    void fireAtPlane() { layer->collisionDetectionMyPlane(); }
};

TEST_F(HitsTest, BodyContactCostsBothSidesTheOthersHitPointsAndABossEndsTheGame) {
    struct Case {
        const char* name;
        float planeBlood;
        float enemyHp;
        EnemyPlaneType type;
        float bloodAfter;
        float enemyHpAfter;
        bool enemyDestroyed;
        int gameOvers;
    };
    // Each side loses what the other had before the contact: 20 blood against 30 hit points leaves
    // 0 and 10. A destroyed ordinary enemy keeps its old number when the plane had more, as the 30
    // in the first case shows. The boss takes the whole blood and loses nothing, and a boss part
    // is not a contact at all.
    for (const Case& c : {
             Case{"ordinary enemy", 100, 30, ENEMY_ORDINARY, 70, 30, true, 0},
             Case{"stronger enemy", 20, 30, ENEMY_ORDINARY, 0, 10, false, 1},
             Case{"equal enemy", 30, 30, ENEMY_ORDINARY, 0, 0, true, 1},
             Case{"boss", 100, 1e6f, ENEMY_BOSS, 0, 1e6f, false, 1},
             Case{"boss part", 100, 30, ENEMY_BOSS_PART, 100, 30, false, 0},
         }) {
        SCOPED_TRACE(c.name);
        // The layer and plane are shared by all cases, so the counter and the blood are set back
        // before each one.
        layer->gameOvers = 0;
        plane->armor->setblood(c.planeBlood);
        EnemyPlane* enemy = spawn(bodyAt() + engine::Vec2(30, 30), c.enemyHp, c.type);
        layer->checkMyPlaneWithEnemy();
        EXPECT_FLOAT_EQ(blood(), c.bloodAfter);
        EXPECT_FLOAT_EQ(enemy->hp, c.enemyHpAfter);
        EXPECT_EQ(!pools->enemyPlanes.contains(enemy), c.enemyDestroyed);
        EXPECT_EQ(layer->gameOvers, c.gameOvers);
        EXPECT_FALSE(plane->hitInvulnerable) << "body contact does not blink";
        EXPECT_EQ(plane->getFireRating(), 1);
        // An enemy that survived its case would otherwise collide again in the next one.
        pools->enemyPlanes.clear();
    }
}

TEST_F(HitsTest, NoBodyContactWhileShieldedBlinkingInTheSuperSkillOrUnderTheShieldSkill) {
    const auto shield = [this] { plane->shieldActive = true; };
    const auto blink = [this] { plane->hitInvulnerable = true; };
    const auto skill = [this] { plane->planeState = 4; };
    const auto slot = [this] {
        layer->skillSlots[1].sid = 101;
        layer->slotActive[1] = true;
    };
    // Each protection has to be enough by itself, so all four are switched off before the one
    // under test is switched on. Otherwise an earlier condition could hide a later one that does
    // nothing.
    for (const auto& condition : std::vector<std::function<void()>>{shield, blink, skill, slot}) {
        plane->shieldActive = plane->hitInvulnerable = false;
        plane->planeState = 0;
        layer->skillSlots = {};
        layer->slotActive = {};
        condition();
        EnemyPlane* enemy = spawn(bodyAt(), 30);
        layer->checkMyPlaneWithEnemy();
        EXPECT_FLOAT_EQ(blood(), 100);
        EXPECT_FLOAT_EQ(enemy->hp, 30);
        pools->enemyPlanes.clear();
    }
}

TEST_F(HitsTest, EnemyFireTakesStagePowerOverTheTruncatedAttackTimesTheMultiplier) {
    struct Case {
        float attack;
        float k;
        float damage;
    };
    // The damage is 100 / int(attack) * k. An attack of 4.9 counts as 4, so with k = 1.5 it costs
    // 100 / 4 * 1.5 = 37.5. A higher attack number therefore means less damage. An attack that
    // truncates to zero, or is negative, costs nothing instead of dividing by it.
    for (const Case& c : {Case{4, 1, 25}, Case{4.9f, 1.5f, 37.5f}, Case{1, 0.5f, 50},
                          Case{0.5f, 1, 0}, Case{-3, 1, 0}}) {
        SCOPED_TRACE(c.attack);
        plane->armor->setblood(100);
        // The hit of the previous case left the plane blinking, and a blinking plane would let
        // this shot pass.
        plane->hitInvulnerable = false;
        layer->enemyAtkK = c.k;
        Bullet* shot = enemyShot(BULLET_PLAIN, bodyAt(), c.attack);
        fireAtPlane();
        EXPECT_FLOAT_EQ(blood(), 100 - c.damage);
        // The shot is used up even when it costs no blood: it moves from the flying list to its
        // free pool and leaves the scene.
        EXPECT_TRUE(pools->availableBullets3.contains(shot));
        EXPECT_FALSE(pools->enemyBullets.contains(shot));
        EXPECT_EQ(shot->getParent(), nullptr);
        // The same formula asked directly, with the truncation done here by the cast.
        EXPECT_FLOAT_EQ(layer->getEnemyAtk(static_cast<int>(c.attack)), c.damage);
    }
}

TEST_F(HitsTest, AfterASurvivedHitShotsAndBodiesPassOverThePlaneForSevenTenthsOfASecond) {
    enemyShot(BULLET_PLAIN, bodyAt());
    fireAtPlane();
    ASSERT_FLOAT_EQ(blood(), 75);
    Bullet* passing = enemyShot(BULLET_PLAIN, bodyAt());
    spawn(bodyAt(), 10);
    // 40 of the blink's 42 frames: the new shot and the enemy both overlap the plane but must
    // leave it alone, and the shot must stay in flight.
    host.step(40);
    fireAtPlane();
    layer->checkMyPlaneWithEnemy();
    EXPECT_FLOAT_EQ(blood(), 75);
    EXPECT_TRUE(pools->enemyBullets.contains(passing));
    // Frame 43 is past 0.7 s. The flag must be down and the sprite fully opaque again, whatever
    // phase the blink ended in.
    host.step(3);
    EXPECT_FALSE(plane->hitInvulnerable);
    EXPECT_EQ(body()->getOpacity(), 255);
    // The shot that passed over earlier is still in place and now hits, taking 75 to 50.
    fireAtPlane();
    EXPECT_FLOAT_EQ(blood(), 50);
}

TEST_F(HitsTest, AHitLowersTheFireRatingOrWhileEruptingTheRestoredRatingNeverBelowOne) {
    struct Case {
        int state;
        int rating;
        int restore;
        int ratingAfter;
        int restoreAfter;
    };
    // In state 3 the current rating of 5 is left alone and the hit lowers eruptRestoreRating, the
    // value to go back to: 4 becomes 3. In state 0 the current rating drops from 3 to 2. Either
    // value stops at 1.
    for (const Case& c :
         {Case{0, 3, 0, 2, 0}, Case{0, 1, 0, 1, 0}, Case{3, 5, 4, 5, 3}, Case{3, 5, 1, 5, 1}}) {
        SCOPED_TRACE(c.rating * 10 + c.restore);
        plane->planeState = c.state;
        plane->fireRating = c.rating;
        plane->eruptRestoreRating = c.restore;
        plane->hitInvulnerable = false;
        // An attack of 100 costs only 1 blood, so four hits in a row cannot kill the plane and
        // spoil the later cases.
        enemyShot(BULLET_PLAIN, bodyAt(), 100);
        fireAtPlane();
        EXPECT_EQ(plane->getFireRating(), c.ratingAfter);
        EXPECT_EQ(plane->eruptRestoreRating, c.restoreAfter);
    }
}

TEST_F(HitsTest, AtMostOneShotHitsThePlanePerFrameAndADeadPlaneEndsTheGame) {
    plane->armor->setblood(30);
    Bullet* first = enemyShot(BULLET_PLAIN, bodyAt());
    Bullet* second = enemyShot(BULLET_PLAIN, bodyAt());
    fireAtPlane();
    // 30 - 25 = 5, not 30 - 50: the second shot overlaps too but is kept for a later pass.
    EXPECT_FLOAT_EQ(blood(), 5);
    EXPECT_FALSE(pools->enemyBullets.contains(first));
    EXPECT_TRUE(pools->enemyBullets.contains(second));
    // Without this the blink from the first hit would hold off the second shot, which has to be
    // the fatal one: 5 - 25 is below zero.
    plane->hitInvulnerable = false;
    fireAtPlane();
    EXPECT_FALSE(plane->alive);
    EXPECT_EQ(layer->gameOvers, 1);
    EXPECT_FALSE(plane->hitInvulnerable) << "no blink for the fatal hit";
}

TEST_F(HitsTest, TheShieldsWipeOutEnemyFireButNotBeamsOrHiddenBlinkingShots) {
    plane->shieldActive = true;
    // All targets lie 35 points beside the body's centre, so it is the shield's reach that has to
    // catch them.
    const engine::Vec2 edge = bodyAt() + engine::Vec2(35, 0);
    Bullet* plain = enemyShot(BULLET_PLAIN, edge);
    Bullet* bubble = enemyShot(BULLET_CAPTURE, edge);
    Bullet* hidden = enemyShot(BULLET_BLINK, edge);
    // A blinking shot with canHit down is not there for the shield either, while the one shown at
    // the same spot is wiped out.
    hidden->canHit = false;
    Bullet* shown = enemyShot(BULLET_BLINK, edge);
    Bullet* beam = enemyShot(BULLET_ENEMY_LASER, edge);
    Bullet* missile = lifeMissile(edge, 10);
    fireAtPlane();
    for (Bullet* gone : {plain, bubble, shown}) {
        EXPECT_FALSE(pools->enemyBullets.contains(gone));
        EXPECT_EQ(gone->getParent(), nullptr);
    }
    EXPECT_TRUE(pools->enemyBullets.contains(hidden));
    EXPECT_TRUE(pools->enemyBullets.contains(beam));
    // Life missiles have their own flying and free lists, apart from those of the shots.
    EXPECT_FALSE(pools->flyingLifeMissiles.contains(missile));
    EXPECT_TRUE(pools->freeLifeMissiles.contains(missile));
    EXPECT_FLOAT_EQ(blood(), 100);
    EXPECT_FALSE(plane->hitInvulnerable);
}

TEST_F(HitsTest, AnEnemyBeamHurtsOncePerBeamAndTheDropArmourMayKeepTheRating) {
    struct Case {
        const char* name;
        int armourKind;
        int state;
        std::size_t pickups;
        int ratingAfter;
        int restoreAfter;
    };
    // A plain armour lets the rating fall from 3 to 2. Kind 3 keeps it at 3 and drops one pickup.
    // While erupting it protects the rating to restore in the same way, but no pickup appears.
    for (const Case& c : {Case{"plain armour", 1, 0, 0, 2, 3}, Case{"drop armour", 3, 0, 1, 3, 3},
                          Case{"drop armour erupting", 3, 3, 0, 3, 3}}) {
        SCOPED_TRACE(c.name);
        plane->armor->setblood(100);
        plane->hitInvulnerable = false;
        plane->armourKind = c.armourKind;
        // At 100 the armour's chance comes up each time, which keeps the cases free of luck.
        plane->armourChance = 100;
        plane->planeState = c.state;
        plane->fireRating = 3;
        plane->eruptRestoreRating = 3;
        // Pickups from earlier cases stay in the list, so only the growth during this case is
        // compared.
        const std::size_t pickupsBefore = pools->usedPropSprites.size();
        Bullet* beam = enemyShot(BULLET_ENEMY_LASER, bodyAt());
        fireAtPlane();
        EXPECT_FLOAT_EQ(blood(), 75);
        EXPECT_TRUE(pools->enemyBullets.contains(beam)) << "the beam stays";
        EXPECT_EQ(pools->usedPropSprites.size() - pickupsBefore, c.pickups);
        EXPECT_EQ(plane->getFireRating(), c.ratingAfter);
        EXPECT_EQ(plane->eruptRestoreRating, c.restoreAfter);
        // With the blink cleared, only the beam's own memory of having hit the plane can prevent a
        // second loss of 25.
        plane->hitInvulnerable = false;
        fireAtPlane();
        EXPECT_FLOAT_EQ(blood(), 75) << "once per beam";
        pools->enemyBullets.clear();
    }
}

TEST_F(HitsTest, ASecondStatusShotReplacesTheFirstAndFiringResumesWithTheLastTimer) {
    Bullet* reverse = enemyShot(BULLET_STATUS_EFFECT1, bodyAt());
    reverse->followTime = 1;
    fireAtPlane();
    EXPECT_EQ(plane->getPlaneDirection(), DIRECTION_REVERSED);
    EXPECT_FLOAT_EQ(blood(), 75);
    // Frame 48 is past the 42 frames of the blink, so the second shot can hit, yet before frame
    // 60, when the first effect would run out.
    host.step(48);
    Bullet* spin = enemyShot(BULLET_STATUS_EFFECT2, bodyAt());
    spin->followTime = 1;
    fireAtPlane();
    EXPECT_EQ(plane->getPlaneDirection(), DIRECTION_FROZEN);
    EXPECT_FALSE(plane->getLauchBullet());
    // Now at frame 72. Had the first timer survived, it would have set the direction back to
    // normal at frame 60 and cut the second effect short.
    host.step(24);
    EXPECT_EQ(plane->getPlaneDirection(), DIRECTION_FROZEN) << "the first timer was stopped";
    EXPECT_FALSE(plane->getLauchBullet());
    // Frame 112 is past 48 + 60 = 108, the end of the second effect. Direction and firing come
    // back together.
    host.step(40);
    EXPECT_EQ(plane->getPlaneDirection(), DIRECTION_NORMAL);
    EXPECT_TRUE(plane->getLauchBullet());
}

TEST_F(HitsTest, AStatusThatEndsAfterTheGameIsOverLeavesTheFiringOff) {
    Bullet* spin = enemyShot(BULLET_STATUS_EFFECT2, bodyAt());
    spin->followTime = 0.5f;
    fireAtPlane();
    ASSERT_FALSE(plane->getLauchBullet());
    // Set while the effect is still running: 40 frames outlast its half second, so the direction
    // is restored, but firing must not start again in a finished game.
    layer->gameIsOver = true;
    host.step(40);
    EXPECT_EQ(plane->getPlaneDirection(), DIRECTION_NORMAL);
    EXPECT_FALSE(plane->getLauchBullet());
}

// The bubble changes the plane's state instead of its blood. It leaves the enemy list without
// entering the free pool, because it is still on screen and a pooled shot could be handed out
// again; Tools::shieldBullets holds it meanwhile.
TEST_F(HitsTest, ACaptureBubbleTakesThePlaneOutOfTheFightAndSettlesOnItsBody) {
    Bullet* own = playerShot(BULLET_PLAIN, {240, 600});
    Bullet* bubble = enemyShot(BULLET_CAPTURE, bodyAt());
    fireAtPlane();
    EXPECT_EQ(plane->planeState, 5);
    EXPECT_FALSE(plane->getLauchBullet());
    EXPECT_FALSE(pools->myPlaneBullets.contains(own));
    EXPECT_FALSE(pools->enemyBullets.contains(bubble));
    EXPECT_FALSE(pools->availableBullets3.contains(bubble)) << "kept out of its pool";
    EXPECT_TRUE(Tools::getInstance()->shieldBullets.contains(bubble));
    EXPECT_FLOAT_EQ(blood(), 100) << "the grab itself does the harm";
    // After the flight the bubble hangs on the body itself, so its position is relative to the
    // body and zero means centred on it.
    host.step(65);
    EXPECT_EQ(bubble->getParent(), body());
    EXPECT_EQ(bubble->getPosition(), engine::Vec2());
    EXPECT_FLOAT_EQ(bubble->getScale(), 1);
}

TEST_F(HitsTest, AtMostOnePuppetIsHurtPerFrameAndALostOneLowersTheCount) {
    plane->setPuppet(3);
    ASSERT_EQ(plane->puppets.size(), 3u);
    for (EnemyPlane* guard : plane->puppets) {
        // The rectangles are made large enough for each puppet to cover the ring's centre, so
        // every shot overlaps all three and only the limit of one per pass decides who is hurt.
        guard->rectCollision = {engine::Rect(-150, -150, 300, 300)};
    }
    EnemyPlane* weakest = plane->puppets.at(0);
    weakest->hp = 1;
    const engine::Vec2 centre = plane->puppetRing->getPosition();
    for (int k = 0; k < 3; ++k) {
        enemyShot(BULLET_PLAIN, centre);
    }
    layer->puppetCollisionEnemyBullet();
    // The first pass spends one shot on the puppet with 1 hit point, which cannot outlast 25
    // damage. The other two shots and puppets are untouched.
    EXPECT_EQ(plane->puppets.size(), 2u);
    EXPECT_FALSE(plane->puppets.contains(weakest));
    EXPECT_FLOAT_EQ(Tools::getInstance()->getAngelTimes(), 2);
    EXPECT_EQ(pools->enemyBullets.size(), 2u);
    // Read before the second pass as the reference: one of the two remaining puppets loses 25, the
    // other nothing, and one more shot is gone.
    const float full = plane->puppets.at(0)->hp;
    layer->puppetCollisionEnemyBullet();
    EXPECT_FLOAT_EQ(plane->puppets.at(0)->hp, full - 25);
    EXPECT_FLOAT_EQ(plane->puppets.at(1)->hp, full);
    EXPECT_EQ(pools->enemyBullets.size(), 1u);
}

TEST_F(HitsTest, ClearingThePlayersFireTakesBeamsOffTheScreenWithoutPoolingThem) {
    Bullet* shot = playerShot(BULLET_PLAIN, {240, 600});
    Bullet* beam = playerShot(BULLET_BEAM, {240, 300});
    // A defence shot is listed twice, in flight and in this list, and must disappear from both
    // before it is reused.
    pools->denfenseBullets.pushBack(shot);
    layer->clearMyAllBullet();
    EXPECT_TRUE(pools->myPlaneBullets.empty());
    EXPECT_TRUE(pools->denfenseBullets.empty());
    EXPECT_TRUE(recycled(shot));
    EXPECT_EQ(beam->getParent(), nullptr);
    // A beam must not turn up in the pool of plain shots or in that of lasers after it has been
    // taken off the screen.
    EXPECT_FALSE(pools->availableBullets0.contains(beam));
    EXPECT_FALSE(pools->availableLasers.contains(beam));
}

TEST_F(HitsTest, ClearingEnemyFirePoolsEveryShotAndMissileAndEmptiesTheEnemiesLists) {
    EnemyPlane* enemy = spawn({240, 700});
    Bullet* shot = enemyShot(BULLET_DEFENCE, {100, 500});
    // The same shot now stands in three lists: the flying one, the shootable one and its enemy's
    // own. A leftover entry in one of them would point at a shot that the pool may already have
    // given to someone else.
    pools->enemyDenfenseBullets.pushBack(shot);
    enemy->bullets.pushBack(shot);
    Bullet* missile = lifeMissile({300, 500}, 10);
    enemy->lifeMissiles.pushBack(missile);
    layer->clearAllBullet();
    EXPECT_TRUE(pools->enemyBullets.empty());
    EXPECT_TRUE(pools->enemyDenfenseBullets.empty());
    EXPECT_TRUE(pools->flyingLifeMissiles.empty());
    EXPECT_TRUE(pools->availableBullets3.contains(shot));
    EXPECT_FALSE(pools->unAvailableBullets3.contains(shot));
    EXPECT_TRUE(pools->freeLifeMissiles.contains(missile));
    EXPECT_EQ(shot->getParent(), nullptr);
    EXPECT_TRUE(enemy->bullets.empty());
    EXPECT_TRUE(enemy->lifeMissiles.empty());
}

TEST_F(HitsTest, AnEnemyShotGoesBackToThePoolOfItsOwnKind) {
    Bullet* sprite = enemyShot(BULLET_PLAIN, {100, 500});
    // The number passed does not choose the pool: with 2 the shot still goes to availableBullets3
    // and not to availableBullets2.
    layer->removeBulletWithType2(sprite, 2);
    EXPECT_TRUE(pools->availableBullets3.contains(sprite));
    EXPECT_FALSE(pools->availableBullets2.contains(sprite));
    EXPECT_FALSE(pools->unAvailableBullets3.contains(sprite));
    EXPECT_TRUE(pools->enemyBullets.contains(sprite)) << "the flying list is the caller's";
    // A second return of the same shot must not add it twice, or two callers could later be given
    // one object.
    layer->removeBulletWithType2(sprite, 1);
    EXPECT_EQ(pools->availableBullets3.size(), 1u) << "once";
}

TEST_F(HitsTest, TheEllipseHoldsThePointsAroundTheCentreNodeAndEverythingBelowIt) {
    EXPECT_FALSE(layer->isEllipseContanisPos({240, 400})) << "no centre node";
    engine::Node* centre = engine::Node::create();
    centre->setPosition(240, 400);
    // The ellipse's centre is looked up as the layer's child with tag 512, so without that child
    // the answer is false.
    layer->addChild(centre, 0, 512);
    struct Case {
        engine::Vec2 point;
        bool inside;
    };
    // The points sit close to the edge: 129 above the centre is in and 131 is out, 239 to the
    // right is in and 241 is out. The last one is raised half a point because everything below the
    // centre's height counts as inside.
    for (const Case& c : {Case{{240, 300}, true}, Case{{240, 529}, true}, Case{{240, 531}, false},
                          Case{{479, 400}, true}, Case{{481, 400.5f}, false}}) {
        SCOPED_TRACE(c.point.y);
        EXPECT_EQ(layer->isEllipseContanisPos(c.point), c.inside);
    }
}

TEST_F(HitsTest, NoEnemyFireReachesABlinkingPlaneOrTheBladeFighterInItsSuperSkill) {
    struct Case {
        bool blinking;
        int state;
        int fid;
        bool hurt;
    };
    // State 4 protects only together with fid 102. Fid 100 in state 4 and fid 102 in state 0 are
    // both hurt, so neither condition is enough alone.
    for (const Case& c : {Case{true, 0, 100, false}, Case{false, 4, 102, false},
                          Case{false, 4, 100, true}, Case{false, 0, 102, true}}) {
        SCOPED_TRACE(c.fid * 10 + c.state);
        plane->armor->setblood(100);
        plane->hitInvulnerable = c.blinking;
        plane->planeState = c.state;
        plane->host->setFid(c.fid);
        enemyShot(BULLET_PLAIN, bodyAt());
        fireAtPlane();
        EXPECT_EQ(blood() < 100, c.hurt);
        pools->enemyBullets.clear();
    }
}

TEST_F(HitsTest, WarningLineAndLifeMissilesHurtThePlaneAndLeaveTheBattle) {
    EnemyMissile* war = EnemyMissile::createWithDi(1);
    ASSERT_NE(war, nullptr);
    war->setAtk(10);
    // Moves the missile so that the middle of its collision rectangle, not its anchor, lies on the
    // body. The rectangle's offset from the node is its origin minus the node's position, and half
    // its size is taken off as well.
    war->setPosition(bodyAt() - war->getCollsionRect().origin + war->getPosition() -
                     engine::Vec2(war->getCollsionRect().size.width / 2,
                                  war->getCollsionRect().size.height / 2));
    layer->addChild(war);
    layer->warMissiles.pushBack(war);
    fireAtPlane();
    EXPECT_FLOAT_EQ(blood(), 90);
    EXPECT_TRUE(layer->warMissiles.empty());
    EXPECT_EQ(war->getParent(), nullptr);
    EXPECT_TRUE(plane->hitInvulnerable);

    plane->hitInvulnerable = false;
    // Ten hit points and an attack of 20, which costs 100 / 20 = 5 blood and takes 90 to 85.
    Bullet* missile = lifeMissile(bodyAt(), 10, 20);
    fireAtPlane();
    EXPECT_FLOAT_EQ(blood(), 85);
    EXPECT_FALSE(pools->flyingLifeMissiles.contains(missile));
    EXPECT_TRUE(pools->freeLifeMissiles.contains(missile));
    EXPECT_EQ(missile->getParent(), nullptr);
}

TEST_F(HitsTest, TheSlowingStatusShowsItsParticleForHalfASecondWhereTheShotHit) {
    Bullet* slow = enemyShot(BULLET_STATUS_EFFECT3, bodyAt());
    slow->followTime = 2;
    slow->toggleInterval = 5;
    fireAtPlane();
    EXPECT_EQ(plane->getPlaneDirection(), DIRECTION_HALF);
    ASSERT_EQ(pools->runningParticles.size(), 1u);
    MyParticleSystem* particle = pools->runningParticles.front();
    EXPECT_EQ(particle->getParent(), layer);
    EXPECT_EQ(particle->getPosition(), bodyAt());
    // 31 frames are just over half a second, so the particle is back in its pool while the
    // slowing, set to two seconds, still runs.
    host.step(31);
    EXPECT_EQ(particle->getParent(), nullptr);
    EXPECT_TRUE(pools->freeParticles.at(5).contains(particle));
    EXPECT_TRUE(plane->getLauchBullet()) << "slowed, not silenced";
}

TEST_F(HitsTest, TheSpinTurnsThePlaneOnceASecondAndPushesItDownAndAsideWithinItsBounds) {
    // The push uses random numbers, so several fixed seeds check the bounds while each run stays
    // repeatable.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        for (engine::Node* visual : {body(), plane->leftWingman->getShowSprite()}) {
            // Leftover actions and rotation from the previous seed would add to the new turn and
            // falsify the angle.
            visual->stopAllActions();
            visual->setRotation(0);
        }
        body()->setPosition(240, 150);
        plane->hitInvulnerable = false;
        plane->armor->setblood(100);
        const engine::Vec2 from = bodyAt();
        Bullet* spin = enemyShot(BULLET_STATUS_EFFECT2, from);
        spin->followTime = 1;
        fireAtPlane();
        host.step(30);
        // The turn may go either way, hence the absolute value; the 4 degrees allow for less than
        // one frame, which is 6 degrees at a full turn a second.
        EXPECT_NEAR(std::abs(body()->getRotation()), 180, 4) << "half a turn in half a second";
        EXPECT_NEAR(std::abs(plane->leftWingman->getShowSprite()->getRotation()), 180, 4);
        // 61 frames in total, just past the one second of the effect, so the push is finished and
        // firing is on again.
        host.step(31);
        const engine::Vec2 moved = bodyAt() - from;
        EXPECT_LE(moved.y, 0);
        // The body starts at y = 150, so 125 down is the limit of 25. Sideways it may end from 200
        // to the left to 150 to the right of x = 240.
        EXPECT_GE(moved.y, -125) << "not below y = 25";
        EXPECT_GE(moved.x, -200);
        EXPECT_LE(moved.x, 150);
        EXPECT_TRUE(plane->getLauchBullet());
    }
}

TEST_F(HitsTest, AtFireRatingFiveTheLasersInUseStartAnewWithHalfTheWingmansAttack) {
    Bullet* laser = armatureBullet();
    laser->setBulletType(BULLET_LASER);
    laser->setMName("pb_shot1");
    laser->setAtk(1);
    // Registers the laser as in use, the list that refreshLaser has to work through.
    pools->addUnAvailableLaser(laser);
    layer->addChild(laser);
    // At rating 4 the call must leave the attack at 1, which shows that the later change comes
    // from the rating alone.
    plane->fireRating = 4;
    layer->refreshLaser();
    EXPECT_FLOAT_EQ(laser->getAtk(), 1) << "only at rating 5";
    plane->fireRating = 5;
    layer->refreshLaser();
    EXPECT_FLOAT_EQ(laser->getAtk(), plane->leftWingman->getAtk() * 0.5f);
    EXPECT_TRUE(plane->leftWingman->isScheduled(schedule_selector(Wingman::FireStarter)));
    EXPECT_TRUE(plane->rightWingman->isScheduled(schedule_selector(Wingman::FireStarter)));
    auto* armature = dynamic_cast<engine::Armature*>(laser->getShowSprite());
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "pb_shot1");
    EXPECT_GT(laser->getNumberOfRunningActions(), 0u) << "its closing flight";
}

TEST_F(HitsTest, ABlinkingShotPassesOverThePlaneWhileHiddenAndHurtsWhileShown) {
    Bullet* blink = enemyShot(BULLET_BLINK, bodyAt());
    // Flipped by hand in place of the shot's own blinking. While hidden the shot is neither
    // harmful nor used up, so the same object can still hit in the next pass.
    blink->canHit = false;
    fireAtPlane();
    EXPECT_FLOAT_EQ(blood(), 100);
    EXPECT_TRUE(pools->enemyBullets.contains(blink));
    blink->canHit = true;
    fireAtPlane();
    EXPECT_FLOAT_EQ(blood(), 75);
    EXPECT_FALSE(pools->enemyBullets.contains(blink));
}

}  // namespace
