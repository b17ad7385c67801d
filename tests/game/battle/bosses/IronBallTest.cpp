/*
 * Covers enemies that do something on dying: iron balls that split into smaller ones, and a
 * missile enemy sharing their class. A ball with steps left is replaced by two halves. One without
 * steps is only hidden and stays in the scene until its death barrage has been fired. The tests
 * also pin down how the launch angle becomes a velocity and how the layer moves and bounces the
 * balls.
 */
#include <vector>

#include "BossFixture.h"
#include "game/battle/runtime/IronBallPlane.h"
#include "game/battle/runtime/LiveWalk.h"

namespace {

class IronBallTest : public BossFixture {
  protected:
    static constexpr int kDeathBarrage = 9500;

    void SetUp() override {
        BossFixture::SetUp();
        // Two shots, one at once and one after 0.5 s, so the size of the bullet list tells how far
        // the death barrage has got.
        addBarrage(kDeathBarrage, 1, {0}, {{{0, 0}, 0, 0}, {{0, 0}, 30, 0.5f}});
    }

    // The ball goes into the layer and into the live list by hand, as both are needed for it to be
    // moved and found. The death barrage is set afterwards because it is no part of creation.
    IronBallPlane* launchBall(int step) {
        IronBallPlane* ball = IronBallPlane::createIronBallPlane(kBallId, 30, 120, step, layer);
        ball->setPosition(engine::Vec2(240, 400));
        ball->deathBarrage = kDeathBarrage;
        ball->deathAttack = 7;
        layer->lowerLayer->addChild(ball);
        pools->enemyPlanes.pushBack(ball);
        return ball;
    }

    std::vector<IronBallPlane*> liveBalls() {
        std::vector<IronBallPlane*> balls;
        for (EnemyPlane* enemy : pools->enemyPlanes) {
            if (auto* ball = dynamic_cast<IronBallPlane*>(enemy)) {
                balls.push_back(ball);
            }
        }
        return balls;
    }
};

TEST_F(IronBallTest, ABallSplitsIntoFasterHalvesUntilItsStepsAreUsedUp) {
    launchBall(2);
    int made = 1;
    int finalDeaths = 0;
    struct Generation {
        int planeId;
        int step;
        float speed;
        float maxHp;
    };
    // Each split adds 1 to the plane id, takes one step, multiplies the speed by 1.5 and halves
    // the hit points: 120, 180, 270 and 1000, 500, 250.
    const std::vector<Generation> generations = {
        {kBallId, 2, 120, 1000}, {kBallId + 1, 1, 180, 500}, {kBallId + 2, 0, 270, 250}};
    for (const Generation& expected : generations) {
        const std::vector<IronBallPlane*> balls = liveBalls();
        ASSERT_FALSE(balls.empty());
        for (IronBallPlane* ball : balls) {
            EXPECT_EQ(ball->planeId, expected.planeId);
            EXPECT_EQ(ball->getStep(), expected.step);
            EXPECT_FLOAT_EQ(ball->speed, expected.speed);
            EXPECT_FLOAT_EQ(ball->maxHp, expected.maxHp);
            EXPECT_FLOAT_EQ(ball->deathBarrage, kDeathBarrage);
        }
        // The two halves fly apart in opposite directions, the first on the old angle and the
        // second half a turn from it.
        if (expected.step == 1) {
            EXPECT_FLOAT_EQ(balls[0]->angle, 30);
            EXPECT_FLOAT_EQ(balls[1]->angle, 210);
        }
        // Every ball is destroyed inside one walk of the live list, as the collision pass does.
        forEachStillListed(pools->enemyPlanes, [&](EnemyPlane* enemy) {
            auto* ball = dynamic_cast<IronBallPlane*>(enemy);
            // Splitting adds the new halves to the list while it is being walked. They have one
            // step less, so this keeps them for the next generation.
            if (ball == nullptr || ball->getStep() != expected.step) {
                return;
            }
            // Read before the hit, which may take the ball out of the scene.
            const bool splits = ball->getStep() >= 1;
            EXPECT_TRUE(ball->subLive(ball->hp));
            if (splits) {
                made += 2;
                EXPECT_EQ(ball->getParent(), nullptr);
            } else {
                ++finalDeaths;
                // A ball on its last step has to stay in the scene, since its death barrage is
                // still to be fired from it.
                EXPECT_FALSE(ball->isVisible());
                EXPECT_NE(ball->getParent(), nullptr);
            }
        });
        host.step();
    }
    // 1 + 2 + 4 balls in all, of which the last four die without splitting.
    EXPECT_EQ(made, 7);
    EXPECT_EQ(finalDeaths, 4);
    EXPECT_TRUE(liveBalls().empty());
}

TEST_F(IronBallTest, TheFinalDeathFiresItsBarrageThenGoesAfterThreeSeconds) {
    IronBallPlane* ball = launchBall(0);
    // Keeps the ball readable after it has left the scene at the end.
    const engine::RefPtr<IronBallPlane> held(ball);
    const int scoreBefore = layer->score;
    ball->subLive(ball->hp);
    // The death of a ball brings neither points nor props.
    EXPECT_EQ(layer->score, scoreBefore);
    EXPECT_TRUE(pools->usedPropSprites.empty());
    host.step(2);
    EXPECT_EQ(ball->bullets.size(), 1u);
    host.advance(0.5f);
    EXPECT_EQ(ball->bullets.size(), 2u);
    EXPECT_NE(ball->getParent(), nullptr);
    // Together with the steps before, this passes the 3 s after which the hidden ball is removed.
    host.advance(2.5f);
    EXPECT_EQ(ball->getParent(), nullptr);
}

TEST_F(IronBallTest, TheLaunchAngleSetsTheVelocity) {
    struct Case {
        float angle;
        engine::Vec2 perFrame;
    };
    // Angle 0 points down, 90 to the left and 180 up. The velocity is per frame, so a speed of 60
    // gives a length of 1.
    for (const Case& c : {Case{0, {0, -1}}, Case{90, {-1, 0}}, Case{180, {0, 1}}}) {
        IronBallPlane* ball = IronBallPlane::createIronBallPlane(kBallId, c.angle, 60, 0, layer);
        EXPECT_TRUE(near(ball->velocity, c.perFrame, 1e-4f)) << c.angle;
        EXPECT_EQ(ball->getPlaneType(), ENEMY_IRON_BALL);
        EXPECT_FLOAT_EQ(ball->maxHp, 1000);
    }
}

TEST_F(IronBallTest, TheBattleLayerBouncesBallsOffTheEdges) {
    IronBallPlane* ball = launchBall(0);
    ball->velocity = engine::Vec2(-5, 3);
    ball->setPosition(engine::Vec2(22, 400));
    // The move works per call and not by elapsed time, so 0 will do. 22 - 5 = 17 lies beyond the
    // left limit, so x is set to 20 and the horizontal velocity turns round; y goes on to 403.
    layer->ironBallMove(0);
    EXPECT_TRUE(near(ball->getPosition(), engine::Vec2(20, 403), 1e-4f));
    EXPECT_TRUE(near(ball->velocity, engine::Vec2(5, 3), 1e-4f));
}

TEST_F(IronBallTest, AMissileEnemyDiesOnceOnTheHitThatEmptiesIt) {
    IronBallPlane* missile =
        IronBallPlane::createMissilePlane(kMissileEnemyId, 45, 200, 300, layer);
    const engine::RefPtr<IronBallPlane> held(missile);
    EXPECT_EQ(missile->getPlaneType(), ENEMY_STONE);
    EXPECT_FLOAT_EQ(missile->getRotation(), 45);
    EXPECT_EQ(missile->getStep(), 0);
    missile->deathBarrage = kDeathBarrage;
    layer->lowerLayer->addChild(missile);
    pools->enemyPlanes.pushBack(missile);
    // 299 of 300 leaves it alive, and the last point kills it. Having no steps it does not split,
    // and both shots of its death barrage are out within the second.
    EXPECT_FALSE(missile->subLive(299));
    EXPECT_TRUE(missile->subLive(1));
    EXPECT_FALSE(pools->isEnemyLive(missile));
    host.advance(1.0f);
    EXPECT_EQ(missile->bullets.size(), 2u);
}

}  // namespace
