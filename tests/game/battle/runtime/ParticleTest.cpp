/*
 * Takes particle systems from the pools by id, runs them in the scene and checks how they hit,
 * follow a shot and end. endPar or updateCanCollision sets how long a use lasts. At its end the
 * particle leaves the scene and the running and collision lists and joins the free list for its
 * id, where the next take finds it.
 */
#include <vector>

#include "BattleFixture.h"

namespace {

using ParticleTest = BattleFixture;

TEST_F(ParticleTest, AnImpactHitsOncePerOpenWindowAndThenGoesBackToItsPool) {
    MyParticleSystem* impact = pools->getParticleFromFreeVectorById(5);
    ASSERT_NE(impact, nullptr);
    pools->collisionParticles.pushBack(impact);
    scene->addChild(impact);
    // The window flips every 0.2 s, or 12 frames, and the hit list is empty again when it reopens,
    // so hits fall 24 frames apart at 1, 25 and 49. The next would be at 73, past the 60 frame
    // life.
    impact->updateCanCollision(0.2f, 1.0f);
    const engine::RefPtr<EnemyPlane> enemy(EnemyPlane::create());
    // The collision pass's rule: hit while open, once per enemy until the list empties.
    std::vector<int> hitFrames;
    for (int frame = 1; frame <= 61; ++frame) {
        if (impact->canHit && !impact->hasHit(enemy)) {
            impact->addHitEnemy(enemy);
            hitFrames.push_back(frame);
        }
        host.step();
    }
    EXPECT_EQ(hitFrames, (std::vector<int>{1, 25, 49}));
    EXPECT_EQ(impact->getParent(), nullptr);
    EXPECT_TRUE(pools->freeParticles.at(5).contains(impact));
    EXPECT_FALSE(pools->runningParticles.contains(impact));
    EXPECT_FALSE(pools->collisionParticles.contains(impact));
}

TEST_F(ParticleTest, AUseOfNoTimeEndsOnItsFirstFrameAndReturnsOnce) {
    MyParticleSystem* spark = pools->getParticleFromFreeVectorById(5);
    scene->addChild(spark);
    spark->endPar(0);
    host.step();
    EXPECT_EQ(spark->getParent(), nullptr);
    // A second return has to change nothing; a duplicate in the free list could hand one particle
    // to two users.
    spark->returnToPool();
    EXPECT_EQ(pools->freeParticles.at(5).size(), 1u);

    EXPECT_EQ(pools->getParticleFromFreeVectorById(5), spark);
    EXPECT_TRUE(pools->freeParticles.at(5).empty());
    EXPECT_TRUE(spark->isActive()) << "emission restarts on every take";
    EXPECT_EQ(spark->getOpacity(), 255);
}

TEST_F(ParticleTest, TheCollisionBoxDoesNotGrowWithTheRecordsScale) {
    // Record 6: half extents 30 x 30, scale 1.2.
    MyParticleSystem* fire = pools->getParticleFromFreeVectorById(6);
    ASSERT_NE(fire, nullptr);
    EXPECT_FLOAT_EQ(fire->getScale(), 1.2f);
    // The box runs 30 points either side of the position, from 70 to 130 in x. With the scale
    // applied it would be 72 wide and start at 64.
    fire->setPosition(100, 200);
    const std::vector<engine::Rect> rects = fire->getRect();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], engine::Rect(70, 170, 60, 60));
    EXPECT_EQ(fire->getId(), 6);
}

TEST_F(ParticleTest, ARidingSparkCopiesItsShotUntilItsOwnTimeEnds) {
    Bullet* shot = flyingShot();
    shot->setPosition(50, 60);
    shot->setRotation(30);
    MyParticleSystem* spark = pools->getParticleFromFreeVectorById(5);
    scene->addChild(spark);
    spark->followBullet(shot);
    spark->endPar(frames(10));
    host.step();
    EXPECT_EQ(spark->getPosition(), engine::Vec2(50, 60));
    EXPECT_FLOAT_EQ(spark->getRotation(), 30);
    shot->removeFromParent();
    shot->setPosition(80, 60);
    host.step();
    EXPECT_EQ(spark->getPosition(), engine::Vec2(80, 60)) << "held, the shot is still there";
    // With the two single steps above, these eight complete the ten frames given to endPar.
    host.step(8);
    EXPECT_EQ(spark->getParent(), nullptr);
}

TEST_F(ParticleTest, AParticleFileThatCannotBeLoadedGivesNone) {
    EXPECT_EQ(MyParticleSystem::createWithId(424242), nullptr);
    // A failed take must leave nothing behind in the running list.
    EXPECT_EQ(pools->getParticleFromFreeVectorById(424242), nullptr);
    EXPECT_TRUE(pools->runningParticles.empty());
}

}  // namespace
