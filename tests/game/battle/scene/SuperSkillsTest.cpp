/*
 * Fires the skills 100 to 104 from a slot and measures their effect and duration in frames, 60 to
 * the second. A test equips a skill, starts it with tapSlot and steps the host; the skill's end is
 * read from slotActive, its shots from the fighter's bullets of one number, and the number of
 * volleys from the sounds played. Most durations allow a tolerance of two frames. The last test
 * checks the rotation of a point by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SkillsFixture.h"
#include "game/battle/runtime/PropSprite.h"
#include "support/AudioLog.h"

namespace {

class SuperSkillsTest : public SkillsFixture {
  protected:
    // The whole path is compared, so only this one effect is counted, with each time it was
    // played.
    static int played(const std::string& effect) {
        const std::vector<std::string> effects = AudioLog::playedEffects();
        return static_cast<int>(
            std::count(effects.begin(), effects.end(), "sounds/" + effect + ".mp3"));
    }

    EnemyPlane* sturdy(engine::Vec2 at) {
        EnemyPlane* enemy = spawn(at);
        // Enough health to outlast the turrets' fire, so the target does not vanish halfway and
        // change what they aim at.
        enemy->maxHp = enemy->hp = 1e9f;
        return enemy;
    }

    // Frames until the slot's skill has ended, -1 when it does not within the limit.
    int framesUntilFree(int slot, int limit = 2000) {
        return stepsUntil([&] { return !layer->slotActive[slot]; }, limit);
    }
};

TEST_F(SuperSkillsTest, TheBombKillsOrdinaryEnemiesAndHitsTheBossTwiceLeavingTheUntouchable) {
    EnemyPlane* ordinary = spawn(engine::Vec2(100, 600));
    EnemyPlane* boss = spawn(engine::Vec2(240, 700), ENEMY_BOSS);
    EnemyPlane* part = spawn(engine::Vec2(300, 700), ENEMY_BOSS_PART);
    EnemyPlane* untouchable = spawn(engine::Vec2(400, 600));
    untouchable->setAttacked(false);
    equip(0, 100, 1);
    tapSlot(0);
    // The first sweep happens at the tap itself: the ordinary enemy is gone and the boss has lost
    // its first point before another frame is stepped.
    EXPECT_FALSE(pools->enemyPlanes.contains(ordinary));
    EXPECT_FLOAT_EQ(boss->hp, 999) << "the bomb of a plain enemy record deals 1";
    EXPECT_FLOAT_EQ(part->hp, 999);
    // Enemy fire stays off while the bomb runs and must be back when the slot is free.
    EXPECT_FALSE(EnemyPlane::isLauchEnemyBullet);
    // 0.4 s are 24 frames. After 23 the boss is unchanged, after 25 it has been hit again.
    host.step(23);
    EXPECT_FLOAT_EQ(boss->hp, 999);
    host.step(2);
    EXPECT_FLOAT_EQ(boss->hp, 998) << "the second sweep 0.4 s later";
    EXPECT_FLOAT_EQ(untouchable->hp, 1000);
    EXPECT_TRUE(pools->enemyPlanes.contains(untouchable));
    const int end = framesUntilFree(0);
    // The skill lasts one second, and 25 of its 60 frames have already been stepped.
    EXPECT_NEAR(end, 60 - 25, 2) << "free when the flash's movement ends";
    EXPECT_TRUE(EnemyPlane::isLauchEnemyBullet);
    // Unchanged since the second sweep, so there was no third.
    EXPECT_FLOAT_EQ(boss->hp, 998);
}

TEST_F(SuperSkillsTest, TheShieldDropsAtTheFighterAndTheSlotIsFreeFiveSecondsLater) {
    equip(1, 101, 1);
    // Read before the tap, as this is the place where the shield should appear. Without a wingman
    // anchor the fighter's visible sprite serves instead.
    const engine::Vec2 marker = layer->wingmanAnchor != nullptr
                                    ? layer->wingmanAnchor->getPosition()
                                    : plane->host->getShowSprite()->getPosition();
    tapSlot(1);
    PropSprite* shield = nullptr;
    for (engine::Node* child : layer->getChildren()) {
        auto* pickup = dynamic_cast<PropSprite*>(child);
        if (pickup != nullptr && pickup->propType == PROP_SHIELD) {
            shield = pickup;
        }
    }
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->getLocalZOrder(), 15);
    EXPECT_LT(shield->getPosition().distance(marker), 20);
    // Five seconds at 60 frames.
    EXPECT_NEAR(framesUntilFree(1, 400), 300, 2);
}

TEST_F(SuperSkillsTest, RapidTurretsFireTheirBudgetOfAlternatingDoubleShotsOnlyWhileEnemiesLive) {
    equip(2, 103, 1, 30);
    tapSlot(2);
    // Two seconds without an enemy. The budget is spent by firing and not by time, so it must
    // still be full.
    host.step(120);
    EXPECT_FLOAT_EQ(layer->turretBudget, 30) << "nothing to shoot at spends nothing";
    EXPECT_EQ(played("skill103"), 0);

    engine::Node* left = layer->getChildByTag(757);
    ASSERT_NE(left, nullptr);
    // The enemy is straight above the left turret, so its shots fly straight up and keep the x
    // they were fired at.
    sturdy(engine::Vec2(left->getPositionX(), 700));
    // The shots by the left turret, in the order they appear, by their side of its muzzle.
    std::vector<float> sides;
    for (int frame = 0; frame < 8; ++frame) {
        host.step();
        for (Bullet* shot : shotsOf(plane, 307)) {
            const float side = shot->getPositionX() - left->getPositionX();
            // Offsets of 30 or more belong to the other turret. A shot in flight keeps its offset,
            // so a value already noted is not a new shot.
            if (std::abs(side) < 30 && std::find(sides.begin(), sides.end(), side) == sides.end()) {
                sides.push_back(side);
            }
        }
    }
    ASSERT_GE(sides.size(), 2u);
    // The budget starts at 30, which is even, so the first shot leaves at -15. The next one finds
    // it odd and leaves at +15.
    EXPECT_NEAR(sides[0], -15, 1e-3) << "an even budget fires on the left";
    EXPECT_NEAR(sides[1], 15, 1e-3);
    EXPECT_FLOAT_EQ(shotsOf(plane, 307).front()->getAtk(), 100);

    ASSERT_GT(stepsUntil([&] { return layer->turretBudget <= 0; }), 0);
    EXPECT_EQ(played("skill103"), 30);
    EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::attackTarget)));
    // Spending the budget does not free the slot: the turrets still have to retract, which takes
    // 1.3 s or 78 frames.
    EXPECT_TRUE(layer->slotActive[2]);
    EXPECT_NEAR(framesUntilFree(2), 78, 2) << "1.3 s after the turrets retract";
    EXPECT_EQ(layer->turretSkillId, 0);
    EXPECT_EQ(layer->getChildByTag(757), nullptr);
    EXPECT_EQ(layer->getChildByTag(760), nullptr);
}

TEST_F(SuperSkillsTest, ATurretHoldsItsTargetAndAimsAnewOnceItIsGone) {
    EnemyPlane* first = sturdy(engine::Vec2(240, 700));
    equip(2, 103, 1, 30);
    tapSlot(2);
    ASSERT_GT(stepsUntil([&] { return layer->turretTargetLeft != nullptr; }), 0);
    ASSERT_EQ(layer->turretTargetLeft.get(), first);
    // Keeps the enemy readable after it has left both the pool and the scene.
    const engine::RefPtr<EnemyPlane> watched(first);
    pools->enemyPlanes.eraseObject(first);
    first->removeFromParent();
    // Freed, the target's address could go to the next enemy, which the turret would then take
    // for its old target without drawing a new one: how soon memory is reused would steer the
    // draws.
    EXPECT_GT(first->getReferenceCount(), 1u) << "the turret still holds its target";
    EnemyPlane* second = sturdy(engine::Vec2(100, 700));
    host.step(4);
    EXPECT_EQ(layer->turretTargetLeft.get(), second);
    EXPECT_EQ(layer->turretTargetRight.get(), second);
    // Only the test's own reference is left, so both turrets have let go of the old target.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    ASSERT_GT(stepsUntil([&] { return layer->turretBudget <= 0; }), 0);
    EXPECT_EQ(layer->turretTargetLeft, nullptr) << "retracted turrets hold no enemy";
}

TEST_F(SuperSkillsTest, HeavyTurretsFireFourfoldShotsForTheirSecondsOfFiring) {
    sturdy(engine::Vec2(240, 700));
    equip(0, 102, 1, 2);
    tapSlot(0);
    // One second to set up is 60 frames, and the first interval of 0.35 s is 21 more.
    EXPECT_NEAR(stepsUntil([&] { return !shotsOf(plane, 306).empty(); }), 60 + 21, 2)
        << "the turrets stand after 1 s and fire every 0.35 s";
    const std::vector<Bullet*> shots = shotsOf(plane, 306);
    ASSERT_EQ(shots.size(), 2u);
    // Four times the 100 that a shot of the rapid turrets carries.
    EXPECT_FLOAT_EQ(shots[0]->getAtk(), 400);
    ASSERT_GT(stepsUntil([&] { return layer->turretBudget <= 0; }), 0);
    // Five intervals use 1.75 s of the 2 s. The 0.25 s left over still allow a sixth volley.
    EXPECT_EQ(played("skill102"), 6) << "2 s of firing at 0.35 s";
}

TEST_F(SuperSkillsTest, EscortsFireVolleysFromTheirFirstSecondToTheirLast) {
    equip(1, 104, 1, 5);
    tapSlot(1);
    host.step(60);
    EXPECT_TRUE(shotsOf(plane, 308).empty());
    host.step(10);
    const std::vector<Bullet*> volley = shotsOf(plane, 308);
    ASSERT_EQ(volley.size(), 5u);
    EXPECT_FLOAT_EQ(volley.front()->getRotation(), 0);
    // Brings the total since the tap to 360 frames, the end of the sixth second. Firing began
    // after the first, so the 33 volleys fall within five seconds, about one every nine frames.
    host.step(6 * 60 - 70);
    const int volleys = played("skill104");
    EXPECT_EQ(volleys, 33);
    host.step(30);
    EXPECT_EQ(played("skill104"), volleys);
    // The slot is busy for 7.5 s, or 450 frames. Of these 390 have passed, so about 60 remain.
    EXPECT_NEAR(framesUntilFree(1), 7.5 * 60 - 6 * 60 - 30, 2);
}

TEST_F(SuperSkillsTest, APointTurnsClockwiseAboutItsCentre) {
    struct Case {
        engine::Vec2 point;
        float degrees;
        engine::Vec2 turned;
    };
    for (const Case& c : {Case{{0, 10}, 90, {10, 0}}, Case{{0, 10}, -90, {-10, 0}},
                          Case{{5, 5}, 180, {-5, -5}}, Case{{3, 4}, 0, {3, 4}}}) {
        // A centre away from the origin shows that the point turns about the centre and not about
        // zero: (100, 210) turned by 90 degrees becomes (110, 200).
        const engine::Vec2 centre(100, 200);
        const engine::Vec2 turned = layer->getRotatePosition(centre + c.point, centre, c.degrees);
        EXPECT_NEAR(turned.x, centre.x + c.turned.x, 1e-3);
        EXPECT_NEAR(turned.y, centre.y + c.turned.y, 1e-3);
    }
}

}  // namespace
