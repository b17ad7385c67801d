/*
 * Drives the battle layer directly and reads the result back from its public counters and from the
 * pools: explosions, score, the damage total and the clearing of an enemy's shots. Effects that
 * end by themselves are run out with host.step, after which the node must have left both the layer
 * and the list of used nodes.
 */
#include <string>

#include "EnemyFixture.h"
#include "engine/armature/ArmatureAnimation.h"

namespace {

using BattleLayerEffectsTest = EnemyFixture;

TEST_F(BattleLayerEffectsTest, ExplosionsPlayTheirKindAndGoBackToThePool) {
    struct Case {
        int kind;
        std::string movement;
    };
    // Kinds 0 and -5 fall back to the first blast and 99 to "bomb4", so a kind outside the range
    // still plays something.
    for (const Case& c : {Case{1, "bomb1"}, Case{3, "bomb3"}, Case{0, "bomb1"}, Case{-5, "bomb1"},
                          Case{99, "bomb4"}}) {
        SCOPED_TRACE(c.kind);
        layer->playBaoZa(c.kind, {100, 200});
        ASSERT_EQ(pools->usedBaoZhas.size(), 1u);
        // The pointer is read again after the blast has ended, which relies on the pool keeping
        // the node alive once it leaves the used list.
        BaoZhaNode* blast = pools->usedBaoZhas.front();
        EXPECT_EQ(blast->getArmature()->getAnimation()->getCurrentMovementID(), c.movement);
        EXPECT_EQ(blast->getParent(), layer);
        EXPECT_EQ(blast->getLocalZOrder(), 17);
        host.step(48);
        EXPECT_TRUE(pools->usedBaoZhas.empty());
        EXPECT_EQ(blast->getParent(), nullptr);
    }
    // The burst shares the pool with the plain blasts, so its 0.65 scale must be back at 1 on
    // return or the next blast would come out small.
    layer->playMultTow({1, 2});
    BaoZhaNode* burst = pools->usedBaoZhas.front();
    EXPECT_FLOAT_EQ(burst->getScale(), 0.65f);
    EXPECT_EQ(burst->getArmature()->getAnimation()->getCurrentMovementID(), "bomb10");
    host.step(48);
    EXPECT_FLOAT_EQ(burst->getScale(), 1);
    EXPECT_TRUE(pools->usedBaoZhas.empty());
}

TEST_F(BattleLayerEffectsTest, ScoreGrowsByTheMultiplierCutTowardZero) {
    // Each award is cut on its own: 15 * 1.5 = 22.5 gives 22 and 1 * 1.5 gives 1, together 23.
    // Adding first and cutting once would give 24.
    layer->scoreMultiplier = 1.5f;
    layer->addScore(15);
    layer->addScore(1);
    EXPECT_EQ(layer->score, 23);
}

TEST_F(BattleLayerEffectsTest, ScoreStopsAtTheTopOfItsRange) {
    layer->scoreMultiplier = 1.5f;
    // The first call overflows in the product, the second in the sum with a score already full;
    // both must stop at the limit.
    layer->addScore(2147483647);
    EXPECT_EQ(layer->score, 2147483647);
    layer->addScore(2147483647);
    EXPECT_EQ(layer->score, 2147483647);
}

TEST_F(BattleLayerEffectsTest, TheDamageTotalRedrawsItsDigitsUnitsFirst) {
    for (int place = 0; place < 9; ++place) {
        addFrame("num3_" + std::to_string(place) + ".png", 10, 10);
        layer->zshDigits[place] = engine::Sprite::createWithSpriteFrameName("num3_0.png");
    }
    addFrame("num3_9.png", 10, 10);
    // The argument is added to the running total: 907 and then -4 leave 903, so index 0 shows 3,
    // index 1 shows 0 and index 2 shows 9.
    layer->setZSH(907);
    layer->setZSH(-4);
    EXPECT_EQ(layer->zshTotal, 903);
    EXPECT_EQ(layer->zshDigits[0]->getSpriteFrame()->getName(), "num3_3.png");
    EXPECT_EQ(layer->zshDigits[1]->getSpriteFrame()->getName(), "num3_0.png");
    EXPECT_EQ(layer->zshDigits[2]->getSpriteFrame()->getName(), "num3_9.png");
}

TEST_F(BattleLayerEffectsTest, ClearingAnEnemysFireTakesOnlyItsShotsStillInFlight) {
    addBarrage(90300, 9, {0}, {Shot{}, Shot{}});
    EnemyPlane* enemy = spawn({240, 600});
    EnemyPlane* other = spawn({100, 600});
    enemy->normalShoot(MyUtil::getBarrageById(90300), 1);
    other->normalShoot(MyUtil::getBarrageById(90300), 1);
    host.step();
    ASSERT_EQ(pools->enemyBullets.size(), 4u);
    // One of the enemy's shots was already taken back by a hit.
    Bullet* taken = enemy->bullets.front();
    taken->removeFromParent();
    pools->enemyDenfenseBullets.eraseObject(taken);
    Tools::removeBulletWithType2(taken, taken->getType());
    // The enemy's list still names the shot taken back above. It must not enter the free pool
    // twice, hence two free bullets, nor get a vanish effect, hence one effect for the shot in
    // flight.
    layer->clearCurrentEnemyBullet(enemy);
    EXPECT_TRUE(enemy->bullets.empty());
    EXPECT_EQ(pools->enemyBullets.size(), 2u);
    // The other enemy's shots are the only shootable ones left.
    EXPECT_EQ(pools->enemyDenfenseBullets.size(), 2u);
    EXPECT_EQ(pools->availableBullets3.size(), 2u);
    EXPECT_EQ(pools->usedBulletDelSprites.size(), 1u);
    EXPECT_EQ(other->bullets.size(), 2u);
}

}  // namespace
