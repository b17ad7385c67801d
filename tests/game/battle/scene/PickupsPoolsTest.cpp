/*
 * Follows objects between the free and used lists of the battle pools and checks that nothing is
 * lost or handed out twice. Effects leave their free list when played and return once they finish,
 * while a power-up returns only after propFindPlane() has caught it. The layer's own armature
 * pools work differently: the caller of the getter gives the armature back. Later tests empty the
 * jewel pools to force new jewels and check the points a jewel kind is worth.
 */
#include <set>
#include <string>
#include <vector>

#include "StageEndFixture.h"
#include "engine/resources/Animation.h"
#include "engine/resources/AnimationCache.h"
#include "game/battle/runtime/Bullet.h"

namespace {

using PickupsPoolsTest = StageEndFixture;

TEST_F(PickupsPoolsTest, ThePoolsStartFullAndTheVanishAnimationIsCached) {
    EXPECT_EQ(pools->freePropSprites.size(), 10u);
    EXPECT_EQ(pools->freeJewels6.size(), 50u);
    EXPECT_EQ(pools->freeJewels7.size(), 20u);
    EXPECT_EQ(pools->freeJewels8.size(), 10u);
    EXPECT_EQ(pools->freeBaoZhas.size(), 10u);
    EXPECT_EQ(pools->freeBulletDelSprites.size(), 100u);
    EXPECT_EQ(pools->freeBulletDels.size(), 100u);
    for (PropSprite2* jewel : pools->freeJewels7) {
        EXPECT_EQ(jewel->propType, PROP_JEWEL_MIDDLE);
    }
    engine::Animation* vanish = engine::AnimationCache::getInstance()->getAnimation("del");
    ASSERT_NE(vanish, nullptr);
    // Five frames at 0.03 seconds each make the animation last 0.15 seconds.
    ASSERT_EQ(vanish->getFrames().size(), 5u);
    EXPECT_FLOAT_EQ(vanish->getDelayPerUnit(), 0.03f);
}

TEST_F(PickupsPoolsTest, EffectsPlayedAndFinishedLeaveThePoolCountsAsTheyWere) {
    // This call and playMultTow() draw on the same pool and together take two of its ten entries;
    // playBulletDel() takes one from a pool of its own.
    layer->playBaoZa(2, {100, 100});
    layer->playMultTow({100, 100});
    layer->playBulletDel({50, 50});
    layer->addPropSpriteByType(PROP_HEAL, {100, 300}, false, 0);
    EXPECT_EQ(pools->freeBaoZhas.size(), 8u);
    EXPECT_EQ(pools->freeBulletDels.size(), 99u);
    stepSeconds(1);
    EXPECT_EQ(pools->freeBaoZhas.size(), 10u);
    EXPECT_EQ(pools->usedBaoZhas.size(), 0u);
    EXPECT_EQ(pools->freeBulletDels.size(), 100u);
    EXPECT_EQ(pools->freeBulletDelSprites.size(), 100u);
    // A power-up lives until it is caught; catching it gives it back.
    EXPECT_EQ(pools->freePropSprites.size(), 9u);
    PropSprite* pickup = pools->usedPropSprites.back();
    pickup->setPosition(body->getPosition());
    // Placed on the body and already attracted, the pickup is caught by the next call. The 0.2
    // seconds after it cover the delayed return.
    pickup->attracted = true;
    layer->propFindPlane();
    stepSeconds(0.2f);
    EXPECT_EQ(pools->freePropSprites.size(), 10u);
    EXPECT_TRUE(pools->usedPropSprites.empty());
}

TEST_F(PickupsPoolsTest, TheLayersArmaturePoolsHandOutTheirOwnNameAndReuseWhatComesBack) {
    for (const bool missileHits : {false, true}) {
        SCOPED_TRACE(missileHits);
        engine::RefVector<engine::Armature>& free =
            missileHits ? layer->missileHitPool : layer->hitSparkPool;
        engine::RefVector<engine::Armature>& inUse =
            missileHits ? layer->missileHitsInUse : layer->hitSparksInUse;
        // Both pools follow the same rules, so one body of checks runs on either pair of lists
        // through this getter.
        const auto take = [&] {
            return missileHits ? layer->getArmatureFromExsit2() : layer->getArmatureFromExsit();
        };
        engine::Armature* first = take();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getArmatureName(), missileHits ? "pb_class_a" : "barrage_tx_a");
        EXPECT_TRUE(inUse.contains(first));
        EXPECT_TRUE(free.empty());
        // What the caller's completion handler does.
        free.pushBack(first);
        // The free list takes the armature before the in-use list drops it, so one of the two
        // holds it at every moment.
        inUse.eraseObject(first);
        // Hidden on purpose, so the check below proves that the getter shows a reused armature
        // again.
        first->setVisible(false);
        engine::Armature* second = take();
        EXPECT_EQ(second, first);
        EXPECT_TRUE(second->isVisible());
        EXPECT_TRUE(free.empty());
        // The free list is empty again, so this call has to create an armature, and the in-use
        // list grows to two.
        engine::Armature* third = take();
        EXPECT_NE(third, first);
        EXPECT_EQ(inUse.size(), 2u);
    }
}

TEST_F(PickupsPoolsTest, EveryEnemyBulletBecomesAJewelEvenPastThePrefilledCounts) {
    // With no free jewels left, all 40 conversions must create new ones.
    pools->freeJewels6.clear();
    pools->freeJewels7.clear();
    pools->freeJewels8.clear();
    for (int n = 0; n < 40; ++n) {
        Bullet* shot = spriteBullet();
        shot->setPosition(10 + 10 * n, 500);
        layer->upperLayer->addChild(shot);
        pools->enemyBullets.pushBack(shot);
    }
    layer->changeBulletToGold();
    EXPECT_EQ(pools->usedJewels.size(), 40u);
    // The conversion adds jewels but leaves the bullets in their list.
    EXPECT_EQ(pools->enemyBullets.size(), 40u);
    std::set<int> kinds;
    for (PropSprite2* jewel : pools->usedJewels) {
        EXPECT_EQ(jewel->getParent(), layer);
        EXPECT_EQ(jewel->getLocalZOrder(), 15);
        EXPECT_FLOAT_EQ(jewel->getPositionY(), 500);
        kinds.insert(jewel->propType);
    }
    // The set drops repeats, so this requires all three jewel kinds to turn up among the 40.
    EXPECT_EQ(kinds, (std::set<int>{6, 7, 8}));
}

TEST_F(PickupsPoolsTest, AddJewelScoresByKindTimesTheMultiplier) {
    layer->scoreMultiplier = 1.5f;
    struct Case {
        int kind;
        int gain;
    };
    // The base values are 50, 100 and 200, so at 1.5 they give 75, 150 and 300. Kinds on either
    // side of that range, 0 and 4, add nothing.
    for (const Case& c : {Case{1, 75}, Case{2, 150}, Case{3, 300}, Case{4, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.kind);
        layer->score = 1000;
        layer->addJewel(c.kind);
        EXPECT_EQ(layer->score, 1000 + c.gain);
    }
}

}  // namespace
