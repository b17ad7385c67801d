/*
 * Checks what a dying enemy leaves behind: jewels, a pickup and the release of its chain, along
 * with the fixed values of stones. The tests write the drop counts or the pickup id into a spawned
 * enemy, call planeDie and read the pools. Jewels come out over several frames, so those tests
 * step the host, while a pickup is there as soon as planeDie returns.
 */
#include <vector>

#include "EnemyFixture.h"
#include "game/battle/player/Chains.h"

namespace {

using DropsTest = EnemyFixture;

TEST_F(DropsTest, JewelsComeInBurstsOfSixWithTheirBatchNumbers) {
    EnemyPlane* enemy = spawn({240, 600});
    // Jewels scatter over the visual's area around the enemy: 40 by 20 at (240, 600) gives x from
    // 220 up to 260 and y from 590 up to 610, the bounds checked below.
    enemy->showNode->setContentSize(engine::Size(40, 20));
    // 7 + 4 + 2 make 13 jewels, small ones first, in bursts of 6, 6 and 1. Index 6 is thus the
    // last small one, 7 to 10 are middle and 11 and 12 large.
    enemy->jewelCount6 = 7;
    enemy->jewelCount7 = 4;
    enemy->jewelCount8 = 2;
    enemy->planeDie();
    std::vector<std::size_t> dropped;
    for (int frame = 0; frame < 12; ++frame) {
        host.step();
        dropped.push_back(pools->usedJewels.size());
    }
    // Bursts at 0, 0.06 and 0.12 s: frames 1, 4 and 8.
    EXPECT_EQ(dropped, (std::vector<std::size_t>{6, 6, 6, 12, 12, 12, 12, 13, 13, 13, 13, 13}));
    std::vector<int> batches;
    std::vector<PropType> kinds;
    for (PropSprite2* jewel : pools->usedJewels) {
        batches.push_back(jewel->dropIndex);
        kinds.push_back(jewel->propType);
        EXPECT_EQ(jewel->getParent(), layer);
        EXPECT_GE(jewel->getPositionX(), 220);
        EXPECT_LT(jewel->getPositionX(), 260);
        EXPECT_GE(jewel->getPositionY(), 590);
        EXPECT_LT(jewel->getPositionY(), 610);
    }
    EXPECT_EQ(batches, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(kinds[6], PROP_JEWEL_SMALL);
    EXPECT_EQ(kinds[7], PROP_JEWEL_MIDDLE);
    EXPECT_EQ(kinds[12], PROP_JEWEL_LARGE);
}

// Counts from a damaged script: a sum past 32 bits, or millions of jewels in one frame. A screenful
// is drawn and the rest counts at once by its worth.
TEST_F(DropsTest, PastAScreenfulJewelsAreCountedByValueInsteadOfDrawn) {
    layer->scoreMultiplier = 1;
    EnemyPlane* enemy = spawn({240, 600});
    // The 60 drawn are taken in order: all 50 small ones and 10 middle ones. The other 2147483647
    // - 10 middle and all 3 large go to the tallies, and the score stops at the 32-bit limit.
    enemy->jewelCount6 = 50;
    enemy->jewelCount7 = 2147483647;
    enemy->jewelCount8 = 3;
    enemy->planeDie();
    // Sixty jewels are ten bursts 0.06 s apart, the last at 0.54 s, so one second sees them all
    // out.
    host.step(60);
    EXPECT_EQ(pools->usedJewels.size(), 60u);
    EXPECT_EQ(layer->jewelTally1, 0);
    EXPECT_EQ(layer->jewelTally2, 2147483647 - 10);
    EXPECT_EQ(layer->jewelTally3, 3);
    EXPECT_EQ(layer->score, 2147483647);
}

TEST_F(DropsTest, APickupDropsByItsIdOrByTheDropTable) {
    struct Case {
        int propId;
        std::size_t drops;
    };
    for (const Case& c : {Case{3, 1}, Case{0, 0}, Case{-2, 0}, Case{999999, 0}}) {
        SCOPED_TRACE(c.propId);
        // Emptied for each case, so that the count belongs to this enemy alone.
        pools->usedPropSprites.clear();
        EnemyPlane* enemy = spawn({100, 200});
        enemy->propId = c.propId;
        enemy->planeDie();
        ASSERT_EQ(pools->usedPropSprites.size(), c.drops);
        if (c.drops == 1) {
            PropSprite* pickup = pools->usedPropSprites.front();
            EXPECT_EQ(pickup->propType, PROP_SHIELD);
            EXPECT_TRUE(near(pickup->getPosition(), {100, 200}, 1e-3f));
            EXPECT_EQ(pickup->getParent(), layer);
        }
    }
}

TEST_F(DropsTest, ADyingEnemyLeavesTheLiveListAndItsChain) {
    EnemyPlane* enemy = spawn({100, 200});
    Chains* chain = Chains::create();
    // The chain gets a parent first; without one, the check that it was detached would pass
    // whatever planeDie did.
    layer->addChild(chain);
    enemy->setChain(chain);
    enemy->planeDie();
    EXPECT_FALSE(pools->isEnemyLive(enemy));
    EXPECT_EQ(chain->getParent(), nullptr);
    // A second death finds nothing to erase.
    enemy->planeDie();
    EXPECT_TRUE(pools->enemyPlanes.empty());
}

TEST_F(DropsTest, StonesAreToughAndScoreAHundred) {
    // Stone 1 gets planeId 1001, and "-1" leaves it without a second form, so its 10000 hit points
    // are not held at half. Its box starts at the origin instead of being centred. An id with no
    // stone, such as 77, yields null.
    EnemyPlane* stone = EnemyPlane::createStoneEnemyById(1, layer);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->getPlaneType(), ENEMY_STONE);
    EXPECT_FLOAT_EQ(stone->hp, 10000);
    EXPECT_EQ(stone->score, 100);
    EXPECT_EQ(stone->planeId, 1001);
    EXPECT_EQ(stone->formAnimation, "-1");
    ASSERT_EQ(stone->getRectCollision().size(), 1u);
    EXPECT_EQ(stone->getRectCollision().front(), engine::Rect(0, 0, 60, 60));
    EXPECT_EQ(EnemyPlane::createStoneEnemyById(77, layer), nullptr);
}

}  // namespace
