/*
 * Covers the catching skill of fighter 102 and the motions that go with it. checkAndCatchEnemy()
 * picks enemies, marks them and gives each a shot and a chain; Tools::goGoAction() flies the shot,
 * hooks the enemy and pulls it in; the layer's Drawing schedule stretches the chains meanwhile.
 * Afterwards Tools::resertTraick() sends the caught enemies on their way again. Tests enter at any
 * of these steps, setting planeState to 4 where the step expects the skill to be running. The last
 * test is about damage numbers and needs no enemy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "game/battle/player/Chains.h"
#include "game/battle/runtime/NumberShowNode.h"
#include "game/battle/skills/SkillFixture.h"
#include "game/data/BulletModel.h"

namespace {

// Where the body stands during the catch. The pull is measured from here, and flyCatchShot()
// starts its shots at the same point.
const engine::Vec2 kCatchLine(240, 150);

::testing::AssertionResult near(engine::Vec2 actual, engine::Vec2 expected) {
    // The small tolerance takes up the rounding of moves that are added up frame by frame.
    if (actual.distance(expected) < 0.01f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual.x << ", " << actual.y;
}

class CatchTest : public SkillFixture {
  protected:
    void SetUp() override {
        SkillFixture::SetUp();
        placeFighter(102);
    }

    // The catch shot of the enemy, flown from the body.
    Bullet* flyCatchShot(EnemyPlane* enemy, bool big = false, int n = 0) {
        // The shot gets its layer, its place in catchBullets, a parent and a position before the
        // flight starts. The list entry matters: the test of a dead enemy checks that the flight
        // removes it.
        Bullet* bullet = Bullet::createWithBulletModel(MyUtil::getBulletById(800));
        bullet->setPLayer(layer);
        pools->catchBullets.pushBack(bullet);
        plane->addChild(bullet);
        bullet->setPosition(240, 150);
        Tools::goGoAction(bullet, enemy, 0.5f, big, n);
        return bullet;
    }
};

TEST_F(CatchTest, AHookedEnemyIsPulledTowardTheCatchLineByItsDistance) {
    struct Case {
        float distance;
        float pulled;
    };
    // The pull grows with the distance: from 450 an enemy comes 200 closer and ends at 250, from
    // 100 it comes 10 closer and ends at 90, and at 50 it is not moved.
    for (const Case& c :
         {Case{450, 200}, Case{350, 150}, Case{200, 100}, Case{100, 10}, Case{50, 0}}) {
        SCOPED_TRACE(c.distance);
        EnemyPlane* enemy = spawn(kCatchLine + engine::Vec2(0, c.distance));
        Bullet* bullet = flyCatchShot(enemy);
        // By frame 43 the shot has hooked the enemy and become its child; the next 31 frames,
        // about half a second, cover the pull.
        host.step(43);
        EXPECT_TRUE(enemy->chained);
        EXPECT_EQ(bullet->getParent(), enemy);
        host.step(31);
        EXPECT_NEAR(enemy->getPosition().y, kCatchLine.y + c.distance - c.pulled, 0.01);
    }
}

TEST_F(CatchTest, ABossThatCannotBePulledIsHookedWhereItIs) {
    EnemyPlane* boss = spawn(engine::Vec2(240, 700), ENEMY_BOSS);
    // With this pull type the boss is still chained, but its position must not change at all.
    boss->pullType = 3;
    flyCatchShot(boss, true);
    host.step(80);
    EXPECT_TRUE(boss->chained);
    EXPECT_EQ(boss->getPosition(), engine::Vec2(240, 700));
}

TEST_F(CatchTest, AShotWhoseEnemyDiedOnTheWayLeavesTheCatchList) {
    EnemyPlane* enemy = spawn(engine::Vec2(240, 700));
    // The reference keeps the shot readable after it has left both its parent and the list. An n
    // of 2 delays the flight by 0.4 s, so at frame 20 the shot cannot have arrived.
    const engine::RefPtr<Bullet> bullet(flyCatchShot(enemy, false, 2));
    host.step(20);
    pools->enemyPlanes.eraseObject(enemy);
    host.step(60);
    EXPECT_FALSE(enemy->chained);
    EXPECT_EQ(bullet->getParent(), nullptr);
    EXPECT_FALSE(pools->catchBullets.contains(bullet.get()));
}

TEST_F(CatchTest, ATickAlternatesTheWingmenAndHangsBossesOnTheBody) {
    plane->planeState = 4;
    std::vector<EnemyPlane*> enemies = {
        spawn(engine::Vec2(100, 600)), spawn(engine::Vec2(200, 600)),
        spawn(engine::Vec2(240, 700), ENEMY_BOSS), spawn(engine::Vec2(300, 600))};
    // These kinds must be passed over, and so must a boss that is already leaving.
    std::vector<EnemyPlane*> never = {spawn(engine::Vec2(50, 500), ENEMY_BOSS_PART),
                                      spawn(engine::Vec2(60, 500), ENEMY_STONE),
                                      spawn(engine::Vec2(70, 500), ENEMY_IRON_BALL)};
    BossPlane* leaving = spawn<BossPlane>(engine::Vec2(400, 700), ENEMY_BOSS);
    leaving->leaving = true;
    plane->checkAndCatchEnemy(0.5f);
    // Ordinary enemies take tags 1 and 2 in turn, while a boss gets 3 without using up a turn, so
    // the enemy after it gets 1. Shots carry 301, 302 and 300 for tags 1, 2 and 3.
    const std::vector<int> tags = {1, 2, 3, 1};
    const std::vector<int> bulletTags = {301, 302, 300, 301};
    ASSERT_EQ(pools->catchBullets.size(), 4u);
    for (std::size_t k = 0; k < enemies.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(enemies[k]->catchMarked);
        EXPECT_EQ(enemies[k]->getCatchTag(), tags[k]);
        EXPECT_EQ(pools->catchBullets.at(k)->getTag(), bulletTags[k]);
        ASSERT_NE(enemies[k]->getChain(), nullptr);
        EXPECT_EQ(enemies[k]->getChain()->getPosition(), plane->catchStart(tags[k]));
    }
    for (EnemyPlane* enemy : never) {
        EXPECT_FALSE(enemy->catchMarked);
    }
    EXPECT_FALSE(leaving->catchMarked);
    // The first tick marked its enemies, so a second one finds nobody new and adds no shot.
    plane->checkAndCatchEnemy(0.5f);
    EXPECT_EQ(pools->catchBullets.size(), 4u) << "an enemy is caught once per skill";

    // The k-th shot of the tick starts its flight k x 0.2 s after its fade-in.
    Bullet* last = pools->catchBullets.at(3);
    const engine::Vec2 start = last->getPosition();
    // For k = 3 the delay is 0.6 s, or 36 frames, on top of the fade-in: the shot is still in
    // place at frame 46 and has moved by frame 50.
    host.step(46);
    EXPECT_EQ(last->getPosition(), start);
    host.step(4);
    EXPECT_NE(last->getPosition(), start);
}

TEST_F(CatchTest, ALeavingBossKeepsTheStepThatGivesFireBack) {
    plane->planeState = 4;
    BossPlane* boss = spawn<BossPlane>(engine::Vec2(240, 700), ENEMY_BOSS);
    boss->leaving = true;
    bool fireBack = false;
    // Stands for a step the boss still has to run. Were the tick to stop the actions of a leaving
    // boss, the callback, due after about 6 frames, would never come.
    boss->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                             engine::CallFunc::create([&] { fireBack = true; })));
    plane->checkAndCatchEnemy(0.5f);
    host.step(10);
    EXPECT_TRUE(fireBack);
}

TEST_F(CatchTest, AFlyingChainShowsAsFarAsItsShotHasFlown) {
    plane->planeState = 4;
    EnemyPlane* enemy = spawn(engine::Vec2(240, 700));
    layer->openDraw(10);
    plane->checkAndCatchEnemy(0.5f);
    Chains* chain = enemy->getChain();
    ASSERT_NE(chain, nullptr);
    host.step(25);
    // The chain's target is its shot, so this is the length that should show. The stencil is
    // scaled to that share of the full height: 120 flown on a chain of 400 gives 0.3.
    const float flown = chain->getTarget()->getPosition().distance(chain->getPosition());
    EXPECT_GT(flown, 0);
    EXPECT_NEAR(chain->stencil->getScaleY(), flown / chain->getContentSize().height, 0.02);
    // Outside state 4 the drawing schedule ends itself on its next tick.
    plane->planeState = 0;
    host.step();
    EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::Drawing)));
}

TEST_F(CatchTest, AChainHasOneLinkPerStepBeyondTheOverlap) {
    const BulletModel* link = MyUtil::getBulletById(804);
    ASSERT_NE(link, nullptr);
    engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName(link->image);
    ASSERT_NE(probe, nullptr);
    // Neighbouring links overlap by 30, so each one adds its height less 30. The height is read
    // from the image, so the test follows the data.
    const float step = probe->getContentSize().height - 30;
    for (int m : {0, 1, 4}) {
        SCOPED_TRACE(m);
        // With a step of 50 and m = 1 the distance is 80, which takes 2 links and makes a chain 50
        // * 2 + 30 = 130 high. At m = 0 the distance is just the overlap and still gets one link.
        Chains* chain = Chains::createWithDistance(30 + step * static_cast<float>(m));
        ASSERT_NE(chain, nullptr);
        EXPECT_EQ(Chains::linkCount(30 + step * static_cast<float>(m), step), m + 1);
        EXPECT_FLOAT_EQ(chain->getContentSize().height, step * static_cast<float>(m + 1) + 30);
        EXPECT_EQ(chain->stencil->getChildrenCount(), static_cast<std::size_t>(m + 1));
        chain->setBLi(0.5f);
        EXPECT_FLOAT_EQ(chain->stencil->getScaleY(), 0.5f);
    }
}

TEST_F(CatchTest, TheSkillCatchesDrawsAndLetsEveryoneGo) {
    EnemyPlane* enemy = spawn(engine::Vec2(240, 700));
    plane->absoluteField();
    EXPECT_FALSE(plane->getLauchBullet());
    // The body first moves to the catch line; the chains begin to be drawn later, once it plays
    // "anin_11".
    host.step(31);
    EXPECT_EQ(plane->host->getShowSprite()->getPosition(), kCatchLine);
    ASSERT_TRUE(stepUntilBodyPlays("anin_11"));
    EXPECT_TRUE(layer->isScheduled(schedule_selector(PlaneLayer::Drawing)));
    host.step(90);
    EXPECT_TRUE(enemy->chained);
    Chains* chain = enemy->getChain();
    ASSERT_NE(chain, nullptr);
    const engine::Vec2 toward = enemy->getPosition() - chain->getPosition();
    EXPECT_NEAR(chain->getRotation(), MyPlane::rotationAlong(toward), 0.01);

    // Stopping fire in the middle of the catch must undo it on every side: the enemy's mark, hook
    // and chain, the list of shots and the schedule that looks for more.
    plane->setLauchBullet(false);
    EXPECT_FALSE(enemy->catchMarked);
    EXPECT_FALSE(enemy->chained);
    EXPECT_EQ(enemy->getChain(), nullptr);
    EXPECT_TRUE(pools->catchBullets.empty());
    EXPECT_FALSE(plane->isScheduled(schedule_selector(MyPlane::checkAndCatchEnemy)));
}

TEST_F(CatchTest, AfterTheCatchEnemiesTakeUpFreshCopiesOfTheirFlights) {
    // This enemy leaves the battle at the end of its flight, so the reference keeps it alive for
    // the last checks.
    const engine::RefPtr<EnemyPlane> held(spawn(engine::Vec2(100, 600)));
    EnemyPlane* endless = held.get();
    EnemyPlane* exiting = spawn(engine::Vec2(200, 600));
    exiting->exitActions.pushBack(engine::MoveBy::create(1.0f, engine::Vec2(100, 0)));
    EnemyPlane* untouched = spawn(engine::Vec2(300, 600), ENEMY_STONE);
    EnemyPlane* uncaught = spawn(engine::Vec2(350, 600));
    BossPlane* boss = spawn<BossPlane>(engine::Vec2(400, 700), ENEMY_BOSS);
    boss->homePoint = engine::Vec2(240, 650);
    boss->trackActions.pushBack(engine::MoveBy::create(1.0f, engine::Vec2(0, -100)));
    // The uncaught enemy is left out on purpose: without the mark it must be given no action. The
    // stone is marked, but must stay where it is all the same.
    for (EnemyPlane* enemy : {endless, exiting, untouched, static_cast<EnemyPlane*>(boss)}) {
        enemy->catchMarked = true;
    }
    Tools::resertTraick();
    host.step(60);
    EXPECT_TRUE(near(boss->getPosition(), engine::Vec2(240, 650))) << "bosses go home at once";
    // At frame 149 the ordinary enemies still wait. By frame 210 they have flown: one from y 600
    // to 100 and out of the list, the other 100 to the right by its stored exit. The boss has gone
    // 100 down from its home, 650 to 550.
    host.step(89);
    EXPECT_EQ(endless->getPosition(), engine::Vec2(100, 600));
    EXPECT_EQ(exiting->getPosition(), engine::Vec2(200, 600));
    host.step(61);
    EXPECT_NEAR(endless->getPosition().y, 100, 0.01);
    EXPECT_FALSE(pools->enemyPlanes.contains(endless));
    EXPECT_NEAR(exiting->getPosition().x, 300, 0.01);
    EXPECT_EQ(exiting->exitActions.front()->getTarget(), nullptr) << "the stored one never ran";
    EXPECT_NEAR(boss->getPosition().y, 550, 0.01);
    EXPECT_EQ(untouched->getPosition(), engine::Vec2(300, 600));
    EXPECT_EQ(uncaught->getNumberOfRunningActions(), 0);
}

TEST_F(CatchTest, ADamageNumberArcsUpAndRightThenWaitsForReuse) {
    // The list is static and shared between battles, so it is emptied before the test, to start
    // from a known state, and again after it.
    PlaneLayer::freeShowNodes.clear();
    NumberShowNode* number = NumberShowNode::createWithNumAndBaoJi(120, false);
    ASSERT_NE(number, nullptr);
    number->setPosition(100, 300);
    layer->addChild(number);
    Tools::goDaoPaoWuXian(number);
    host.step(49);
    EXPECT_EQ(number->getOpacity(), 0) << "faded out at 0.8 s";
    // 49 + 12 = 61 frames is just over a second. The number then ends 100 to the right of its
    // start and 20 above it, out of the layer but kept in freeShowNodes.
    host.step(12);
    EXPECT_EQ(number->getParent(), nullptr);
    EXPECT_NEAR(number->getPosition().x, 200, 0.01);
    EXPECT_NEAR(number->getPosition().y, 320, 0.01);
    EXPECT_FLOAT_EQ(number->getScale(), 1.2f);
    EXPECT_TRUE(PlaneLayer::freeShowNodes.contains(number));
    PlaneLayer::freeShowNodes.clear();
}

}  // namespace
