/*
 * Checks the bombing skill of fighter 100 from single barrages up to the whole skill. BombTouch()
 * fires the body's barrage and the side weapons' volleys at an enemy, and a second half follows if
 * that enemy is still in the battle; open9104() fires the volleys alone. absoluteField() runs the
 * full skill, which marks enemies one after another and bombs them. Expected shot counts and
 * damage are worked out from the barrage table, so they follow its data. That table is shared by
 * the tests, so a test that edits it has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/battle/player/DeputyWeapons.h"
#include "game/battle/skills/SkillFixture.h"
#include "game/data/BarrageInfo.h"

namespace {

class BombTest : public SkillFixture {
  protected:
    void SetUp() override {
        SkillFixture::SetUp();
        placeFighter(100);
    }

    std::vector<Bullet*> bombShots(int tag) const { return shotsOf(plane, tag); }
};

TEST_F(BombTest, ABombFiresTheBodysAndTheSideWeaponsBarragesAtTheTarget) {
    EnemyPlane* target = spawn(engine::Vec2(240, 700));
    plane->BombTouch(target);
    host.step(3);
    const BarrageInfo* body = MyUtil::getBarrageById(9100);
    const BarrageInfo* volleys = MyUtil::getBarrageById(9104);
    const std::vector<Bullet*> bodyShots = bombShots(MyPlane::kHostTag);
    ASSERT_EQ(bodyShots.size(), body->offsets->size());
    // One bomb's body barrage is worth 8 times the steady attack, split evenly over its shots.
    // With an attack of 100, a count of 2 and 10 offsets, a shot would carry 100 * 8 / 20 = 40.
    const float share =
        plane->host->getSteadyAtk() * 8 / (static_cast<float>(body->count) * body->offsets->size());
    for (Bullet* shot : bodyShots) {
        EXPECT_FLOAT_EQ(shot->getAtk(), share);
        EXPECT_EQ(shot->getBulletType(), BULLET_AIMED);
        EXPECT_FLOAT_EQ(shot->getScale(), 1.0f) << "the body stands at its battle scale";
    }
    EXPECT_EQ(bombShots(MyPlane::kDeputyTag).size(), volleys->offsets->size())
        << "the first volley of 9104 only";
    EXPECT_EQ(plane->hostMuzzleNames, body->effectNames.get());

    // Each shot flies straight at the point the target stood at.
    Bullet* shot = bodyShots.front();
    // The heading is taken from two positions five frames apart and compared as an angle, so the
    // shot's speed does not matter.
    const engine::Vec2 from = shot->getPosition();
    host.step(5);
    const engine::Vec2 heading = shot->getPosition() - from;
    const engine::Vec2 toTarget = target->getPosition() - from;
    EXPECT_NEAR(std::atan2(heading.y, heading.x), std::atan2(toTarget.y, toTarget.x), 1e-3);
}

TEST_F(BombTest, TheSecondHalfFallsOnlyOnATargetStillInTheBattle) {
    const BarrageInfo* volleys = MyUtil::getBarrageById(9104);
    const std::size_t allVolleys = volleys->offsets->size() * volleys->count;
    // The second half adds one shot per offset of 9101 and of 9103; their counts do not enter the
    // sum.
    const std::size_t secondHalf = MyUtil::getBarrageById(9101)->offsets->size() +
                                   MyUtil::getBarrageById(9103)->offsets->size();
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed);
        EnemyPlane* target = spawn(engine::Vec2(240, 700));
        plane->BombTouch(target);
        host.step(3);
        // The target is taken out after the first shots and before the second half. The volleys
        // already under way still fire in full, so just secondHalf is missing from the sum.
        if (destroyed) {
            pools->enemyPlanes.eraseObject(target);
        }
        host.step(27);
        EXPECT_EQ(bombShots(MyPlane::kDeputyTag).size(), allVolleys + (destroyed ? 0 : secondHalf));
        // Lets the shots leave, so the next round of the loop counts from zero.
        host.step(120);
        EXPECT_TRUE(bombShots(MyPlane::kDeputyTag).empty()) << "back in their pools";
    }
}

TEST_F(BombTest, TheSideWeaponsVolleysAreSpacedByIntervalOverSpeed) {
    // A reference into the shared table: the changes below act on the barrage that open9104()
    // reads, so the old values are kept and written back at the end.
    BarrageInfo& volleys = (*MyUtil::barrageList)[9104];
    const int count = volleys.count;
    const float interval = volleys.interval;
    const float speed = volleys.speed;
    volleys.count = 3;
    // 300 / 600 gives 0.5 s, or 30 frames, between volleys. One volley is out at frames 2 and 30,
    // two at frame 31 and three at frame 61.
    volleys.interval = 300;
    volleys.speed = 600;
    plane->open9104(9104, engine::Vec2(240, 700));
    const std::size_t perVolley = volleys.offsets->size();
    host.step(2);
    EXPECT_EQ(shotsOf(plane, MyPlane::kDeputyTag).size(), perVolley);
    host.step(28);
    EXPECT_EQ(shotsOf(plane, MyPlane::kDeputyTag).size(), perVolley);
    host.step(1);
    EXPECT_EQ(shotsOf(plane, MyPlane::kDeputyTag).size(), 2 * perVolley);
    host.step(30);
    EXPECT_EQ(shotsOf(plane, MyPlane::kDeputyTag).size(), 3 * perVolley);
    volleys.count = 0;
    plane->open9104(9104, engine::Vec2(240, 700));
    host.step(3);
    EXPECT_EQ(shotsOf(plane, MyPlane::kDeputyTag).size(), 3 * perVolley)
        << "a count of 0 fires none";
    volleys.count = count;
    volleys.interval = interval;
    volleys.speed = speed;
}

TEST_F(BombTest, TheSkillMarksOneEnemyPerRunAndBombsTheFirstHittableMark) {
    EnemyPlane* first = spawn(engine::Vec2(100, 600));
    EnemyPlane* second = spawn(engine::Vec2(300, 600));
    EnemyPlane* untouchable = spawn(engine::Vec2(200, 500));
    // Makes this enemy impossible to hit, so the skill must pass it over although it stands among
    // the others.
    untouchable->setAttacked(false);
    plane->absoluteField();
    EXPECT_FALSE(plane->getLauchBullet());
    // Frame 40 falls after the first mark and before the second, which is there by frame 73.
    host.step(40);
    EXPECT_NE(first->getHfClickAni(), nullptr);
    EXPECT_EQ(second->getHfClickAni(), nullptr);
    host.step(3);
    EXPECT_FALSE(shotsOf(plane, MyPlane::kHostTag).empty()) << "the first bomb falls at once";
    host.step(30);
    EXPECT_NE(second->getHfClickAni(), nullptr);
    EXPECT_EQ(untouchable->getHfClickAni(), nullptr);
    EXPECT_EQ(pools->huangFengTargets.size(), 2u);

    // Stopping fire ends the skill early. Both marks must come off their enemies and move from the
    // in-use list to the pool, and the bombing schedule must stop, or it would go on after the
    // skill.
    plane->setLauchBullet(false);
    EXPECT_EQ(first->getHfClickAni(), nullptr);
    EXPECT_EQ(second->getHfClickAni(), nullptr);
    EXPECT_TRUE(pools->huangFengTargets.empty());
    EXPECT_EQ(layer->huangFengPool.size(), 2u);
    EXPECT_TRUE(layer->huangFengInUse.empty());
    EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::huangFengShoot2)));
}

}  // namespace
