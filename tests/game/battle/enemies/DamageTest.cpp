/*
 * Follows a hit through subLive: how much damage is taken, when the enemy dies, what the kill pays
 * and what the health bars show. Enemies come from sturdy() with known hit points, and the tests
 * set by hand the state that changes the outcome, such as the player's plane state, the guard
 * count or the link to another boss. subLive returns true when the hit kills. A kill takes the
 * enemy off the live list at once, while its node leaves the layer some frames later.
 */
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "engine/scene/ProgressTimer.h"
#include "game/battle/runtime/BossPlane.h"
#include "game/battle/runtime/LiveWalk.h"

namespace {

class DamageTest : public EnemyFixture {
  protected:
    // Current and maximum hit points start equal, so the damage taken is maxHp - hp. A secondForm
    // of "-1" means there is no second form. The box is centred on the enemy and reaches 10 points
    // to each side.
    EnemyPlane* sturdy(float hitPoints, const std::string& secondForm) {
        EnemyPlane* enemy = spawn({240, 600});
        enemy->maxHp = hitPoints;
        enemy->hp = hitPoints;
        enemy->formAnimation = secondForm;
        enemy->setRectCollision({engine::Rect(-10, -10, 20, 20)});
        return enemy;
    }

    // Gives an empty name for a sprite without a frame, so a comparison fails with a message
    // instead of a null access.
    static std::string frameOf(engine::Sprite* sprite) {
        return sprite->getSpriteFrame() != nullptr ? sprite->getSpriteFrame()->getName() : "";
    }
};

TEST_F(DamageTest, ASecondFormHoldsHitPointsAtHalfUntilTheFormChanges) {
    struct Case {
        const char* form;
        bool changed;
        float afterFirst;
        bool diesOnSecond;
    };
    // With a form still to come, 100 - 80 would leave 20 but is held at half, 50, and the hit of
    // 60 is held as well. With "-1", or once the form has changed, the first hit leaves 20 and the
    // second kills.
    for (const Case& c : {Case{"a2", false, 50, false}, Case{"-1", false, 20, true},
                          Case{"a2", true, 20, true}, Case{"", false, 50, false}}) {
        SCOPED_TRACE(c.form);
        EnemyPlane* enemy = sturdy(100, c.form);
        enemy->formChanged = c.changed;
        EXPECT_FALSE(enemy->subLive(80));
        EXPECT_FLOAT_EQ(enemy->hp, c.afterFirst);
        EXPECT_EQ(enemy->subLive(60), c.diesOnSecond);
    }
}

TEST_F(DamageTest, AHitToExactlyZeroDestroysAndScores) {
    EnemyPlane* enemy = sturdy(30, "-1");
    // The kill drops the enemy from the live list and later from the layer; this reference keeps
    // it alive for the checks after the step.
    const engine::RefPtr<EnemyPlane> held(enemy);
    enemy->score = 250;
    EXPECT_TRUE(enemy->subLive(30));
    EXPECT_FALSE(pools->isEnemyLive(enemy));
    EXPECT_EQ(layer->score, 250);
    EXPECT_FALSE(enemy->isVisible());
    EXPECT_EQ(pools->usedBaoZhas.size(), 1u);
    // The dead enemy is hidden at once but stays attached for a moment; 13 frames are enough for
    // the delayed removal.
    host.step(13);
    EXPECT_EQ(enemy->getParent(), nullptr);
}

TEST_F(DamageTest, PuppetGuardsMultiplyDamageInsideTheirSquare) {
    struct Case {
        float guards;
        engine::Vec2 at;
        float taken;
    };
    // Three guards: half-side 135, the square spans 105..375 by 465..735.
    for (const Case& c : {Case{3, {240, 600}, 30}, Case{3, {385, 600}, 30}, Case{3, {386, 600}, 10},
                          Case{1, {240, 600}, 10}, Case{0, {240, 600}, 10}}) {
        SCOPED_TRACE(c.at.x);
        Tools::getInstance()->setAngelTimes(c.guards);
        EnemyPlane* enemy = sturdy(1000, "-1");
        // The enemy's box decides, not its centre: at x 385 its left side lies on the square's
        // edge at 375 and the hit counts three times, at 386 it starts at 376 and the damage stays
        // 10. One guard multiplies by 1, and no guards must leave the damage at 10, not turn it
        // into 0.
        enemy->setPosition(c.at);
        enemy->subLive(10);
        EXPECT_FLOAT_EQ(enemy->maxHp - enemy->hp, c.taken);
    }
}

TEST_F(DamageTest, StackedBarsShowTheCurrentAndTheNextBar) {
    EnemyPlane* boss = sturdy(300, "-1");
    boss->setPlaneType(ENEMY_BOSS);
    // The bars are set up by hand as already shown and full, so subLive updates these sprites.
    // Three bars share 300 hit points, 100 to a bar.
    boss->hpBarCount = 3;
    boss->hpBarFrame = engine::Sprite::createWithSpriteFrameName("boss_hp0.png");
    boss->hpBar =
        engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("boss_hp3.png"));
    boss->hpBarNext = engine::Sprite::createWithSpriteFrameName("boss_hp2.png");
    boss->hpBarShown = true;
    boss->hpBarIndex = 3;
    struct Step {
        float damage;
        std::string bar;
        std::string next;
        int nextOpacity;
        float percent;
    };
    // 300 - 150 leaves 150: bar 2 is half full and bar 1 waits behind it. Another 70 leaves 80:
    // bar 1 stands at 80 percent, and as nothing follows it the next bar turns transparent and
    // keeps its old frame.
    for (const Step& step : {Step{150, "boss_hp2.png", "boss_hp1.png", 255, 50},
                             Step{70, "boss_hp1.png", "boss_hp1.png", 0, 80}}) {
        SCOPED_TRACE(step.damage);
        boss->subLive(step.damage);
        EXPECT_EQ(frameOf(boss->hpBar->getSprite()), step.bar);
        EXPECT_EQ(frameOf(boss->hpBarNext), step.next);
        EXPECT_EQ(boss->hpBarNext->getOpacity(), step.nextOpacity);
        EXPECT_FLOAT_EQ(boss->hpBar->getPercentage(), step.percent);
        EXPECT_EQ(boss->hpBarIndex, step.bar == "boss_hp2.png" ? 2 : 1);
    }
}

TEST_F(DamageTest, BarsWithoutHitPointsShowEmptyInsteadOfDividingByZero) {
    for (int bars : {0, 2}) {
        SCOPED_TRACE(bars);
        EnemyPlane* enemy = sturdy(0, "-1");
        enemy->hpBarCount = bars;
        // Hit points above a maximum of 0 let the enemy survive the hit, so the bar is drawn and
        // its percentage has to cope with the zero maximum.
        enemy->hp = 5;
        EXPECT_FALSE(enemy->subLive(1));
        ASSERT_NE(enemy->hpBar, nullptr);
        EXPECT_FLOAT_EQ(enemy->hpBar->getPercentage(), 0);
    }
}

TEST_F(DamageTest, OnlyAircraftAndBossesGetASmallBarOnTheirFirstHit) {
    struct Case {
        EnemyPlaneType kind;
        bool bar;
    };
    for (const Case& c : {Case{ENEMY_ORDINARY, true}, Case{ENEMY_BOSS, true},
                          Case{ENEMY_BOSS_PART, false}, Case{ENEMY_STONE, false}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EnemyPlane* enemy = sturdy(100, "-1");
        enemy->setPlaneType(c.kind);
        enemy->subLive(25);
        EXPECT_EQ(enemy->hpBar != nullptr, c.bar);
        if (c.bar) {
            EXPECT_FLOAT_EQ(enemy->hpBar->getPercentage(), 75);
            EXPECT_EQ(frameOf(enemy->hpBarFrame), "enemy_hp0.png");
            EXPECT_EQ(enemy->hpBarFrame->getParent(), enemy);
        }
    }
}

TEST_F(DamageTest, LinkedBossesHandTheirDamageToTheFirstBoss) {
    BossPlane* first = BossPlane::create();
    first->maxHp = first->hp = 500;
    first->formAnimation = "-1";
    first->setPLayer(layer);
    // The damage of a linked enemy goes to the front of this list: 500 - 40 leaves 460 there while
    // the linked enemy keeps its 100. The next 460 kill the first boss, and the linked enemy's
    // subLive reports that kill.
    layer->bosses.pushBack(first);
    EnemyPlane* linked = sturdy(100, "-1");
    linked->ownsDamage = false;
    EXPECT_FALSE(linked->subLive(40));
    EXPECT_FLOAT_EQ(first->hp, 460);
    EXPECT_FLOAT_EQ(linked->hp, 100);
    EXPECT_TRUE(linked->subLive(460));
}

TEST_F(DamageTest, SuperSkillHitsAddToTheTotalAndEruptingKillsPayTwice) {
    placePlane({240, 100});
    layer->myPlane->planeState = 4;
    EnemyPlane* enemy = sturdy(100, "-1");
    // The total counts whole points, so 12.7 adds 12. The enemy keeps 87.3 hit points, which the
    // hit of 100 below finishes.
    enemy->subLive(12.7f);
    EXPECT_EQ(layer->zshTotal, 12);

    layer->myPlane->planeState = 3;
    enemy->score = 40;
    // One shot is put in flight first, to show that this kill also clears the enemy's fire. Its
    // score of 40 is paid twice, giving 80.
    addBarrage(90200, 1, {0}, {Shot{}});
    enemy->normalShoot(MyUtil::getBarrageById(90200), 1);
    host.step();
    ASSERT_EQ(enemy->bullets.size(), 1u);
    EXPECT_TRUE(enemy->subLive(100));
    EXPECT_EQ(layer->score, 80);
    EXPECT_TRUE(enemy->bullets.empty());
    EXPECT_TRUE(pools->enemyBullets.empty());
    // The explosion and the double-score burst.
    EXPECT_EQ(pools->usedBaoZhas.size(), 2u);
}

TEST_F(DamageTest, AWalkOverTheLiveEnemiesSurvivesTheKillsItMakes) {
    std::vector<EnemyPlane*> enemies;
    for (int i = 0; i < 5; ++i) {
        enemies.push_back(sturdy(10, "-1"));
    }
    std::vector<EnemyPlane*> hit;
    // Each kill erases from the list being walked, which would upset a plain iterator loop. The
    // visit to enemies[1] also removes enemies[4], so the walk must end after enemies[3].
    forEachStillListed(pools->enemyPlanes, [&](EnemyPlane* enemy) {
        hit.push_back(enemy);
        EXPECT_TRUE(enemy->subLive(10));
        // A blast that also kills the last enemy: the walk must not visit it.
        if (enemy == enemies[1]) {
            enemies[4]->subLive(10);
        }
    });
    EXPECT_EQ(hit, (std::vector<EnemyPlane*>{enemies[0], enemies[1], enemies[2], enemies[3]}));
    EXPECT_TRUE(pools->enemyPlanes.empty());
    // Lets the delayed removal of the dead enemies run out before the fixture is torn down.
    host.step(20);
}

}  // namespace
