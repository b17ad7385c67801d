/*
 * Runs the barrage types whose shots change in flight or become something else: a carrier that
 * bursts, a chain stretching in from the side, missiles with hit points, and barrages that launch
 * whole enemies. The enemy stands straight above the player's plane, and expected positions are
 * worked out from those two points. A barrage starts in the frame after its launch, so fire()
 * steps once and some types need one more step before their shots are listed. Depending on the
 * type, the results are found in the enemy's bullets, its lifeMissiles or the pools' live enemies.
 */
#include <cmath>
#include <vector>

#include "BossFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "game/battle/runtime/IronBallPlane.h"

namespace {

class MissilePatternsTest : public BossFixture {
  protected:
    static constexpr int kPattern = 9800;
    static constexpr int kChainBullet = 9700;

    void SetUp() override {
        BossFixture::SetUp();
        addFrame("chain_t.png", 20, 100);
        // Three neighbouring ids share one model, so the chain's shots look alike whichever of
        // them is used.
        for (int pick = 0; pick < 3; ++pick) {
            (*MyUtil::bulletList)[kChainBullet + pick] = spriteModel("chain_t.png", 10, 50);
        }
        // Both have an x of 240, so the way from the enemy to the plane is straight down.
        placePlane(engine::Vec2(240, 150));
        enemy = spawn(engine::Vec2(240, 700));
    }

    // Fires the barrage's first volley and runs the frame that starts it.
    void fire(int attack = 9) {
        enemy->lauchBulletById(kPattern, attack);
        host.step();
    }

    // Runs frames until the condition holds, at most the given number.
    template <typename Condition>
    void stepUntil(Condition done, int limit = 600) {
        // The condition is tested before each frame, so the loop stops as soon as it holds.
        // Reaching the limit is not reported, so callers have to check the result themselves.
        for (int frame = 0; frame < limit && !done(); ++frame) {
            host.step();
        }
    }

    EnemyPlane* enemy = nullptr;
};

TEST_F(MissilePatternsTest, TheCarrierDropsAndBurstsIntoTheOtherShots) {
    // The first entry is the carrier, and the other two are what it bursts into. Their delays
    // count from the burst, not from the launch.
    addBarrage(kPattern, 18, {0.2f}, {{{0, 0}, 90, 0}, {{-30, 0}, 0, 0.1f}, {{30, 0}, 0, 0.3f}});
    fire();
    ASSERT_EQ(enemy->bullets.size(), 1u);
    Bullet* carrier = enemy->bullets.front();
    const engine::RefPtr<Bullet> held(carrier);
    EXPECT_EQ(carrier->getPosition(), engine::Vec2(240, 700));
    host.advance(0.5f);
    EXPECT_EQ(carrier->getParent(), nullptr);
    EXPECT_TRUE(enemy->bullets.empty());
    host.advance(0.1f + frames(1));
    ASSERT_EQ(enemy->bullets.size(), 1u);
    // The carrier dropped from 700 to 400, and the entry's offset of -30 is applied there: 240 -
    // 30 = 210. The 90 in the carrier's entry does not shift the burst sideways.
    EXPECT_TRUE(near(enemy->bullets.back()->getPosition(), engine::Vec2(210, 400), 1e-2f));
    host.advance(0.2f);
    ASSERT_EQ(enemy->bullets.size(), 2u);
    EXPECT_TRUE(near(enemy->bullets.back()->getPosition(), engine::Vec2(270, 400), 1e-2f));
}

TEST_F(MissilePatternsTest, ClosingEnemyFireDropsTheBurstButClearsItsTimers) {
    addBarrage(kPattern, 18, {0.2f}, {{{0, 0}, 0, 0}, {{-30, 0}, 0, 0.1f}, {{30, 0}, 0, 0.3f}});
    fire();
    host.advance(0.2f);
    // Before the burst: the carrier is still falling, so neither of its two shots may follow.
    EnemyPlane::isLauchEnemyBullet = false;
    host.advance(0.5f);
    EXPECT_TRUE(enemy->bullets.empty());
    const std::size_t layerChildren = layer->upperLayer->getChildrenCount();

    EnemyPlane::isLauchEnemyBullet = true;
    fire();
    host.advance(0.5f + frames(2));
    // After the burst, one timer for each of the two waiting shots hangs on the upper layer.
    EXPECT_EQ(layer->upperLayer->getChildrenCount(), layerChildren + 2);
    EnemyPlane::isLauchEnemyBullet = false;
    // Longer than the 0.3 s of the later shot. Both timers must run out and remove themselves even
    // though they may no longer fire.
    host.advance(0.5f);
    EXPECT_TRUE(enemy->bullets.empty());
    EXPECT_EQ(layer->upperLayer->getChildrenCount(), layerChildren);
}

TEST_F(MissilePatternsTest, TheSideChainStretchesFromTheEdgeTowardThePlane) {
    BarrageInfo& chain = addBarrage(kPattern, 25, {0, 2.5f, 7, 4, 1, 1, 88}, {{{0, 0}, 0, 0}}, 1, 0,
                                    390, kChainBullet);
    fire();
    ASSERT_EQ(enemy->bullets.size(), 4u);
    const engine::Vec2 start = enemy->bullets.front()->getPosition();
    // The links start together at one point on the right edge, whose height is checked against a
    // range. The values 2.5, 7 and 88 from the barrage's list reappear on each link.
    EXPECT_FLOAT_EQ(start.x, 480);
    EXPECT_GE(start.y, 500);
    EXPECT_LT(start.y, 750);
    for (Bullet* link : enemy->bullets) {
        EXPECT_EQ(link->getPosition(), start);
        EXPECT_EQ(link->getBulletType(), BULLET_STATUS_EFFECT3);
        EXPECT_FLOAT_EQ(link->followTime, 2.5f);
        EXPECT_EQ(link->particleId, 7);
        EXPECT_FLOAT_EQ(link->toggleInterval, 88);
    }
    const engine::Vec2 toward = (engine::Vec2(240, 150) - start).getNormalized();
    // The time for 900 units at 1.3 times the barrage's speed. By then the links have spread to 0,
    // 60, 120 and 180 units from the start, so the first one remains at the edge.
    host.advance(900 / (chain.speed * 1.3f) + frames(1));
    for (std::size_t link = 0; link < 4; ++link) {
        EXPECT_TRUE(near(enemy->bullets.at(link)->getPosition(),
                         start + toward * (60.0f * static_cast<float>(link)), 0.05f))
            << link;
    }
}

TEST_F(MissilePatternsTest, StraightLifeMissilesStartWithTheirHitPoints) {
    addBarrage(kPattern, 15, {30}, {{{0, 0}, 0, 0}, {{20, 0}, 0, 0}});
    fire();
    host.step();
    // These missiles are kept apart from ordinary bullets, in the enemy's lifeMissiles and in the
    // pools' list of flying ones, and the 30 becomes their hit points.
    ASSERT_EQ(enemy->lifeMissiles.size(), 2u);
    for (Bullet* missile : enemy->lifeMissiles) {
        EXPECT_EQ(missile->getHp(), 30);
        EXPECT_EQ(missile->getBulletType(), BULLET_LIFE_MISSILE);
        EXPECT_TRUE(pools->flyingLifeMissiles.contains(missile));
    }
    Bullet* first = enemy->lifeMissiles.front();
    const engine::RefPtr<Bullet> held(first);
    host.step();
    EXPECT_LT(first->getPositionY(), 700);
    // After about 3 s a missile has left both lists and is free for reuse.
    host.advance(3.0f + frames(2));
    EXPECT_TRUE(enemy->lifeMissiles.empty());
    EXPECT_FALSE(pools->flyingLifeMissiles.contains(first));
    EXPECT_TRUE(pools->freeLifeMissiles.contains(first));
}

TEST_F(MissilePatternsTest, CurvingMissilesBendToTheirSideAndEndInATimedBlast) {
    addBarrage(kPattern, 23, {10}, {{{20, 0}, 0, 0}, {{-20, 0}, 0, 0}}, 1, 0, 300, 101,
               engine::Vec2(0, 200));
    fire(40);
    host.step();
    ASSERT_EQ(enemy->lifeMissiles.size(), 2u);
    Bullet* right = enemy->lifeMissiles.at(0);
    Bullet* left = enemy->lifeMissiles.at(1);
    // A cross product that tells by its sign on which side of the straight line to (240, 500) a
    // missile is. From (260, 700), an offset of (10, -50) gives 1000 + 2000, a positive value; the
    // mirrored one from (220, 700) gives -3000. The product of the two is therefore negative when
    // they bend apart.
    const auto side = [](Bullet* missile, engine::Vec2 from) {
        const engine::Vec2 chord = engine::Vec2(240, 500) - from;
        const engine::Vec2 off = missile->getPosition() - from;
        return chord.x * off.y - chord.y * off.x;
    };
    host.advance(0.3f);
    EXPECT_LT(side(right, engine::Vec2(260, 700)) * side(left, engine::Vec2(220, 700)), 0);
    stepUntil([this] { return !pools->missileBlasts.empty(); });
    ASSERT_EQ(pools->missileBlasts.size(), 2u);
    BaoZhaNode* blast = pools->missileBlasts.front();
    // The blast carries the attack the barrage was fired with.
    EXPECT_EQ(blast->damageDivisor, 40);
    EXPECT_TRUE(enemy->lifeMissiles.empty());
    // The blast is over within 0.8 s, after which its node is back in the pool and out of the
    // scene.
    host.advance(0.8f);
    EXPECT_TRUE(pools->missileBlasts.empty());
    EXPECT_TRUE(pools->freeBaoZhas.contains(blast));
    EXPECT_EQ(blast->getParent(), nullptr);
}

TEST_F(MissilePatternsTest, TheIronBallPatternLaunchesABallCarryingTheDeathBarrage) {
    addBarrage(kPattern, 20, {0.5f, 500}, {{{0, 0}, 30, 0}}, 1, 0, 120, kBallId,
               engine::Vec2(10, 20));
    fire(12);
    // Just long enough for the launch at 0.5 s, so the ball is still at its starting point. The
    // step further down then shows that the scheduled move has taken hold of it.
    host.advance(0.5f);
    IronBallPlane* ball = nullptr;
    for (EnemyPlane* live : pools->enemyPlanes) {
        ball = ball != nullptr ? ball : dynamic_cast<IronBallPlane*>(live);
    }
    ASSERT_NE(ball, nullptr);
    // The 500 from the barrage replaces the 1000 that a ball of this id otherwise has.
    EXPECT_FLOAT_EQ(ball->hp, 500);
    EXPECT_FLOAT_EQ(ball->maxHp, 500);
    // The ball's death barrage is the one that follows its own by id, fired with the attack of the
    // launch.
    EXPECT_FLOAT_EQ(ball->deathBarrage, kPattern + 1);
    EXPECT_EQ(ball->deathAttack, 12);
    EXPECT_EQ(ball->getStep(), 1);
    EXPECT_EQ(ball->getParent(), layer->lowerLayer);
    EXPECT_TRUE(layer->isScheduled(schedule_selector(PlaneLayer::ironBallMove)));
    const engine::Vec2 launchedAt = ball->getPosition();
    // The pattern's offset is added to x but subtracted from y: 240 + 10 and 700 - 20.
    EXPECT_TRUE(near(launchedAt, engine::Vec2(250, 680), 1e-3f));
    host.step();
    EXPECT_FALSE(near(ball->getPosition(), launchedAt, 1e-3f));
}

TEST_F(MissilePatternsTest, AMissileEnemyNudgesTurnsAndDivesAtThePlane) {
    engine::Sprite* marker = engine::Sprite::create();
    marker->setPosition(engine::Vec2(240, 150));
    layer->addChild(marker);
    // Set before firing and placed exactly where the plane is, so the dive has one expected end
    // point.
    layer->wingmanAnchor = marker;
    addBarrage(kPattern, 22, {0, 300}, {{{0, 0}, 0, 0}}, 1, 0, 550, kMissileEnemyId);
    fire();
    host.step();
    IronBallPlane* missile = nullptr;
    for (EnemyPlane* live : pools->enemyPlanes) {
        missile = missile != nullptr ? missile : dynamic_cast<IronBallPlane*>(live);
    }
    ASSERT_NE(missile, nullptr);
    const engine::RefPtr<IronBallPlane> held(missile);
    EXPECT_FLOAT_EQ(missile->hp, 300);
    host.advance(0.2f);
    // The missile first moves 30 down without turning. The turn and the dive come after that.
    EXPECT_TRUE(near(missile->getPosition(), engine::Vec2(240, 670), 0.5f));
    EXPECT_FLOAT_EQ(missile->getRotation(), 0);
    // Runs until the missile is off the live list, which happens when it arrives; it is then
    // hidden at the end of its dive.
    stepUntil([this, missile] { return !pools->isEnemyLive(missile); });
    EXPECT_TRUE(near(missile->getPosition(), engine::Vec2(240, 150), 1e-2f));
    EXPECT_FALSE(missile->isVisible());
}

TEST_F(MissilePatternsTest, ACurvingMissileHoldsItsShooterUntilItHasAimedAgain) {
    addBarrage(kPattern, 23, {10}, {{{20, 0}, 0, 0}}, 1, 0, 300, 101, engine::Vec2(0, 200));
    fire(40);
    host.step();
    ASSERT_EQ(enemy->lifeMissiles.size(), 1u);
    // The test's own reference, so a count of 1 at the end means that nothing else holds the
    // enemy.
    const engine::RefPtr<EnemyPlane> watched(enemy);
    pools->enemyPlanes.eraseObject(enemy);
    enemy->removeFromParent();
    host.step();
    // Freed, the shooter's address could go to the next enemy, from which the missile would aim.
    EXPECT_GT(enemy->getReferenceCount(), 1u) << "the missile's turn still holds its shooter";
    stepUntil([this] { return !pools->missileBlasts.empty(); });
    ASSERT_EQ(pools->missileBlasts.size(), 1u);
    EXPECT_EQ(enemy->getReferenceCount(), 1u) << "and lets go once the missile has burst";
}

}  // namespace
