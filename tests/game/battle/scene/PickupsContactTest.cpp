/*
 * Drives dropped pickups through the battle layer and checks what a catch, a free frame or a pull
 * toward the fighter does to them. Power-ups are moved and bounced by propMove(), but their flight
 * to the body and their catch are settled in propFindPlane(); jewels have all of this done in
 * propMove(). The tests set positions, speeds and flags by hand, run one such call, then read the
 * fighter, the score and the pool lists. A caught power-up may come back to its pool only after a
 * delay, so those tests step time before checking the lists.
 */
#include <string>
#include <vector>

#include "StageEndFixture.h"

namespace {

using PickupsContactTest = StageEndFixture;

// Whether the pickup is back in the free pool and off the screen.
bool inPool(Global* pools, PropSprite* pickup) {
    // All three conditions matter: a pickup listed as both free and used could be handed out again
    // while still in play, and one that kept its parent would stay on screen.
    return pools->freePropSprites.contains(pickup) && !pools->usedPropSprites.contains(pickup) &&
           pickup->getParent() == nullptr;
}

TEST_F(PickupsContactTest, FireUpsRaiseTheRatingToFiveAndRestartTheEruptionClock) {
    struct Case {
        PropType kind;
        int ratingBefore;
        int ratingAfter;
        const char* sound;
        bool backAtOnce;
        bool onBody;
    };
    // The second sound belongs to the catch that reaches five: 2 to 3 plays "porp_1", 4 to 5 plays
    // "porp_2", and a catch already at five plays "porp_1" again. A full fire goes from 1 straight
    // to 5, so it counts as reaching five too.
    for (const Case& c : {Case{PROP_FIRE_UP, 2, 3, "porp_1", false, false},
                          Case{PROP_FIRE_UP, 4, 5, "porp_2", false, true},
                          Case{PROP_FIRE_UP, 5, 5, "porp_1", true, false},
                          Case{PROP_FULL_FIRE, 1, 5, "porp_2", false, true},
                          Case{PROP_FULL_FIRE, 5, 5, "porp_1", true, false}}) {
        SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.ratingBefore));
        plane->setFireRating(c.ratingBefore);
        // A non-zero start makes the reset visible. The clock restarts even when the rating is
        // already five and cannot rise.
        layer->eruptElapsed = 3;
        PropSprite* pickup = touchingPowerUp(c.kind);
        // Marked just before the catch, so the comparison below covers this catch alone and also
        // fails if a second sound plays.
        const std::size_t mark = soundMark();
        layer->propFindPlane();
        EXPECT_EQ(plane->getFireRating(), c.ratingAfter);
        EXPECT_FLOAT_EQ(layer->eruptElapsed, 0);
        EXPECT_EQ(soundsSince(mark), std::vector<std::string>{c.sound});
        EXPECT_TRUE(pickup->taken);
        EXPECT_EQ(inPool(pools, pickup), c.backAtOnce);
        if (!c.backAtOnce) {
            EXPECT_FALSE(pickup->isVisible());
            // The catch that reaches five moves the hidden pickup onto the body; a smaller raise
            // leaves it on the layer. The cast gives both branches one pointer type.
            EXPECT_EQ(pickup->getParent(), c.onBody ? body : static_cast<engine::Node*>(layer));
            // The delay is bracketed from both sides: still out after five steps, back in the pool
            // after seven.
            host.step(5);
            EXPECT_FALSE(inPool(pools, pickup));
            host.step(2);
        }
        EXPECT_TRUE(inPool(pools, pickup));
    }
}

TEST_F(PickupsContactTest, AFireUpTakenAtFiveGoesBackOnceAndItsNextDropStaysOnScreen) {
    plane->setFireRating(5);
    PropSprite* pickup = touchingPowerUp(PROP_FIRE_UP);
    layer->propFindPlane();
    ASSERT_TRUE(inPool(pools, pickup));
    // The next enemy drops it again right away; nothing of its first catch may take it back.
    const engine::RefPtr<PropSprite> held(pickup);
    // With this pickup as the single free one, the next drop has to reuse it. The reference held
    // above keeps it alive while the list is emptied.
    pools->freePropSprites.clear();
    pools->freePropSprites.pushBack(pickup);
    layer->addPropSpriteByType(PROP_HEAL, {100, 600}, false, 0);
    ASSERT_EQ(pools->usedPropSprites.back(), pickup);
    // Half a second is well past the tenth of a second a delayed return takes, so a return left
    // over from the first catch would have fired by now and taken the new drop off the screen.
    stepSeconds(0.5f);
    EXPECT_EQ(pickup->getParent(), layer);
    EXPECT_TRUE(pickup->isVisible());
    EXPECT_TRUE(pools->usedPropSprites.contains(pickup));
    EXPECT_FALSE(pools->freePropSprites.contains(pickup));
}

TEST_F(PickupsContactTest, ShieldHealAndChestApplyAndComeBackAfterATenthOfASecond) {
    struct Case {
        PropType kind;
        const char* sound;
    };
    for (const Case& c :
         {Case{PROP_SHIELD, "porp_3"}, Case{PROP_HEAL, "porp_4"}, Case{PROP_CHEST, "porp_3_1"}}) {
        SCOPED_TRACE(c.sound);
        // Each starting value differs from what the matching pickup should leave behind: health
        // below the maximum, shield off, blinking on, armature hidden, clock at 4. A pickup of
        // another kind must leave them as set here.
        plane->armor->setblood(50);
        plane->shieldActive = false;
        plane->shieldBlinking = true;
        plane->shieldArmature->setVisible(false);
        layer->shieldElapsed = 4;
        PropSprite* pickup = touchingPowerUp(c.kind);
        const std::size_t mark = soundMark();
        layer->propFindPlane();
        EXPECT_EQ(soundsSince(mark), std::vector<std::string>{c.sound});
        EXPECT_FALSE(pickup->isVisible());
        const bool shield = c.kind == PROP_SHIELD;
        EXPECT_EQ(plane->shieldActive, shield);
        EXPECT_EQ(plane->shieldBlinking, !shield);
        EXPECT_EQ(plane->shieldArmature->isVisible(), shield);
        EXPECT_FLOAT_EQ(layer->shieldElapsed, shield ? 0 : 4);
        // A heal adds 20, so 50 becomes 70, low enough that the upper limit plays no part.
        EXPECT_FLOAT_EQ(plane->armor->getblood(), c.kind == PROP_HEAL ? 70 : 50);
        stepSeconds(0.15f);
        EXPECT_TRUE(inPool(pools, pickup));
    }
}

TEST_F(PickupsContactTest, AHealAtFullHealthStaysAtTheMaximum) {
    // The fighter keeps its starting health here. From a full 100 a plain addition of 20 would
    // give 120, so the result shows the limit at work.
    touchingPowerUp(PROP_HEAL);
    layer->propFindPlane();
    EXPECT_FLOAT_EQ(plane->armor->getblood(), 100);
}

TEST_F(PickupsContactTest, AJewelKindPowerUpIsTakenWithoutEffectAndGoesBackToThePool) {
    // This is a jewel kind carried by the power-up class, so it goes through propFindPlane(),
    // which gives no score for it, unlike a real jewel caught in propMove().
    PropSprite* pickup = touchingPowerUp(PROP_JEWEL_MIDDLE);
    const int scoreBefore = layer->score;
    layer->propFindPlane();
    EXPECT_EQ(layer->score, scoreBefore);
    stepSeconds(0.15f);
    EXPECT_TRUE(inPool(pools, pickup));
}

TEST_F(PickupsContactTest, AttractedPowerUpsFlyTenPointsAFrameAndJewelKindsSlowerByBatch) {
    struct Case {
        PropType kind;
        int batch;
        float step;
    };
    // Jewel kinds fly 20 points less half the batch, with the half rounded down: batch 7 gives 20
    // - 3 = 17. The shield flies a fixed 10.
    for (const Case& c :
         {Case{PROP_SHIELD, 0, 10}, Case{PROP_JEWEL_SMALL, 0, 20}, Case{PROP_JEWEL_LARGE, 7, 17}}) {
        SCOPED_TRACE(c.kind);
        layer->addPropSpriteByType(c.kind, body->getPosition() + engine::Vec2(0, 100), false,
                                   c.batch);
        PropSprite* pickup = pools->usedPropSprites.back();
        // Set by hand because the distance check that normally sets it runs in propMove(), which
        // is not called here.
        pickup->attracted = true;
        layer->propFindPlane();
        EXPECT_TRUE(near(pickup->getPosition(), body->getPosition() + engine::Vec2(0, 100 - c.step),
                         1e-3f));
        EXPECT_FALSE(pickup->taken);
        // Earlier pickups stay on the layer, and this stops them from flying on to the body during
        // later cases.
        pickup->attracted = false;
    }
}

TEST_F(PickupsContactTest, FreePowerUpsBounceOffBothEdgesOfACornerInOneFrame) {
    // At (2, 3) with negative speeds the pickup crosses the left and bottom edges in the same
    // frame, so both corrections must apply together.
    layer->addPropSpriteByType(PROP_HEAL, {2, 3}, false, 0);
    PropSprite* pickup = pools->usedPropSprites.back();
    pickup->vx = -3;
    pickup->vy = -5;
    const engine::Size size = pickup->armature->getContentSize();
    layer->propMove(1.0f / 60);
    EXPECT_FLOAT_EQ(pickup->getPositionX(), size.width / 2);
    EXPECT_FLOAT_EQ(pickup->getPositionY(), size.height / 2);
    // The rebound reverses the direction and scales the speed by a factor from 0.3 up to 1.3: a
    // speed of 3 gives 0.9 to 3.9, and 5 gives 1.5 to 6.5. The small tolerance allows for rounding
    // at the lower end.
    EXPECT_GT(pickup->vx, 0.9f - 1e-4f);
    EXPECT_LT(pickup->vx, 3.9f);
    EXPECT_GT(pickup->vy, 1.5f - 1e-4f);
    EXPECT_LT(pickup->vy, 6.5f);
    EXPECT_FALSE(pickup->attracted);
}

TEST_F(PickupsContactTest, PowerUpsAreDrawnWithin130PointsOfTheBody) {
    for (float distance : {129.0f, 131.0f}) {
        SCOPED_TRACE(distance);
        layer->addPropSpriteByType(PROP_HEAL, body->getPosition() + engine::Vec2(distance, 0),
                                   false, 0);
        PropSprite* pickup = pools->usedPropSprites.back();
        // Without its own speed the pickup stays at the tested distance, which lies one point
        // inside or outside the radius.
        pickup->vx = 0;
        pickup->vy = 0;
        layer->propMove(1.0f / 60);
        EXPECT_EQ(pickup->attracted, distance < 130);
        pickup->removeFromParent();
        pools->usedPropSprites.eraseObject(pickup);
    }
}

class JewelMovementTest : public StageEndFixture {};

TEST_F(JewelMovementTest, AJewelPoppedNearTheBottomRisesBeforeItFallsAndIsLostBelowTheEdge) {
    // Keeps the body far from the jewel, so that it is neither drawn in nor caught on its way.
    body->setPosition(400, 800);
    PropSprite2* jewel = jewelAt(PROP_JEWEL_SMALL, {100, 10});
    jewel->vy = 6;
    float highest = jewel->getPositionY();
    int frames = 0;
    layer->score = 0;
    // The frame limit turns a jewel that never leaves the screen into a failed check instead of an
    // endless loop.
    while (pools->usedJewels.contains(jewel) && frames < 600) {
        layer->propMove(1.0f / 60);
        highest = std::max(highest, jewel->getPositionY());
        // The fall speed grows by 0.4 a frame until it passes 13.
        EXPECT_GE(jewel->vy, -13.4f - 1e-3f);
        ++frames;
    }
    // Starting at 10 with speed 6 and losing 0.4 a frame, the jewel climbs between 42 and 48
    // points, so its peak clears 40 easily.
    EXPECT_GT(highest, 40);
    EXPECT_LT(frames, 600);
    EXPECT_TRUE(pools->freeJewels6.contains(jewel));
    EXPECT_EQ(jewel->getParent(), nullptr);
    EXPECT_EQ(layer->score, 0);
    EXPECT_EQ(layer->jewelTally1, 0);
}

TEST_F(JewelMovementTest, CaughtJewelsCountByKindAndScoreByTheMultiplier) {
    // Must match the multiplier for which the gains in the fixture's table were worked out.
    layer->scoreMultiplier = 1.5f;
    for (const JewelCatch& c : jewelCatchesAtOneAndAHalf()) {
        SCOPED_TRACE(c.kind);
        layer->score = 100;
        PropSprite2* jewel = jewelAt(c.kind, body->getPosition() + engine::Vec2(0, 29));
        jewel->attracted = true;
        // The tally is a pointer to member, so each case names the counter that its kind should
        // raise by one.
        const int before = layer->*c.tally;
        const std::size_t mark = soundMark();
        layer->propMove(1.0f / 60);
        EXPECT_EQ(layer->score, 100 + c.gain);
        EXPECT_EQ(layer->*c.tally, before + 1);
        EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"shuijing"});
        EXPECT_FALSE(pools->usedJewels.contains(jewel));
    }
}

TEST_F(JewelMovementTest, AttractedJewelsFlyTwentyPointsLessHalfTheirBatch) {
    layer->addPropSprite2ByType(PROP_JEWEL_SMALL, body->getPosition() + engine::Vec2(100, 0), true,
                                5);
    PropSprite2* jewel = pools->usedJewels.back();
    jewel->attracted = true;
    // Batch 5 takes off 2, not 2.5: the jewel flies 18 points and ends 82 from the body.
    layer->propMove(1.0f / 60);
    EXPECT_TRUE(near(jewel->getPosition(), body->getPosition() + engine::Vec2(82, 0), 1e-3f));
}

TEST_F(JewelMovementTest, JewelsAreDrawnWithin180PointsOrFromAnywhereDuringTheStartSprint) {
    // The offsets are about 156 and 447 points from the body, one on each side of the 180 limit.
    PropSprite2* close = jewelAt(PROP_JEWEL_SMALL, body->getPosition() + engine::Vec2(120, 100));
    PropSprite2* far = jewelAt(PROP_JEWEL_SMALL, body->getPosition() + engine::Vec2(200, 400));
    // Stops the fall, so the distances stay the same for both calls.
    for (PropSprite2* jewel : {close, far}) {
        jewel->vy = 0;
        jewel->gravity = 0;
    }
    layer->propMove(1.0f / 60);
    EXPECT_TRUE(close->attracted);
    EXPECT_FALSE(far->attracted);
    layer->sprintGroupsLeft = 2;
    layer->propMove(1.0f / 60);
    EXPECT_TRUE(far->attracted);
}

TEST_F(JewelMovementTest, NothingMovesWhileTheFighterIsDead) {
    plane->alive = false;
    PropSprite2* jewel = jewelAt(PROP_JEWEL_SMALL, {100, 400});
    const engine::Vec2 at = jewel->getPosition();
    layer->propMove(1.0f / 60);
    // A tolerance of zero means the jewel may not shift at all, not even by its fall.
    EXPECT_TRUE(near(jewel->getPosition(), at, 0));
}

}  // namespace
