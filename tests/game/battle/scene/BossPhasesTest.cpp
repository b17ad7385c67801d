/*
 * Plays the boss scenes of PlaneLayer frame by frame: screen shakes, a boss carried along by the
 * backdrop, the grab skill and an enemy's change of form. The tests set the layer's fields, then
 * call its handlers directly or schedule them and step the host, and read back positions, running
 * actions, layer order and animation names. Frame counts are chosen to fall just before or just
 * after a change, so altering a duration or speed in the layer shifts these checks. Tests that
 * loop over cases share one layer, so each case resets the fields it depends on and takes its boss
 * or enemy away at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SkillsFixture.h"
#include "engine/actions/MoveBy.h"
#include "game/battle/player/Armor.h"
#include "game/battle/runtime/PropSprite.h"
#include "game/data/BackgroudModel.h"
#include "game/data/StageInfo.h"

namespace {

// Gives the stage a background whose single added layer speed is 2. At scroll speed 100 a boss
// riding with it moves 2 points a frame, which the distances below are worked out from.
class BossPhasesTest : public SkillsFixture {
  protected:
    void SetUp() override {
        SkillsFixture::SetUp();
        scenery.layerSpeeds->push_back(2);
        // StageInfo is shared and outlives the fixture, while scenery is a member of it. The old
        // pointer is kept so that TearDown can put it back before scenery is destroyed.
        savedBackground = StageInfo::getInstance()->bgModel;
        StageInfo::getInstance()->bgModel = &scenery;
        layer->scrollSpeed = 100;
    }

    void TearDown() override {
        StageInfo::getInstance()->bgModel = savedBackground;
        SkillsFixture::TearDown();
    }

    // Puts the fighter, and the marker that follows it, at the point.
    void fighterAt(engine::Vec2 at) {
        plane->host->getShowSprite()->setPosition(at);
        if (layer->wingmanAnchor != nullptr) {
            layer->wingmanAnchor->setPosition(at);
        }
    }

    std::string movementOfBoss(BossPlane* boss) const {
        // The cast is unchecked, so the boss's showNode has to be an Armature.
        return static_cast<engine::Armature*>(boss->showNode)
            ->getAnimation()
            ->getCurrentMovementID();
    }

    BackgroudModel scenery;
    BackgroudModel* savedBackground = nullptr;
};

TEST_F(BossPhasesTest, ShakesNeverStackOnANodeThatIsAlreadyShaking) {
    engine::Node* nodes[] = {layer->lowerLayer, layer->upperLayer, plane};
    for (engine::Node* node : nodes) {
        // Clears whatever the set-up left running, so the counts below are of shakes alone.
        node->stopAllActions();
    }
    // Three different shakes are asked for in the same frame; the first one takes and the other
    // two are turned away.
    layer->zhengdong(1);
    layer->zhengdong(3);
    layer->zhengdong(5);
    for (engine::Node* node : nodes) {
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    }
    host.step(10);
    layer->zhengdong(3);
    for (engine::Node* node : nodes) {
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "still on its first shake";
    }
    layer->zhengdong(99);
    // Sixty more frames let the first shake run out, so a count of zero also shows that nothing
    // was queued behind it.
    host.step(60);
    for (engine::Node* node : nodes) {
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "an unknown shake starts none";
    }
}

TEST_F(BossPhasesTest, TheBackdropBossTurnsHalfADegreeAFrameTheShorterWayRound) {
    BossPlane* boss = grabBoss(engine::Vec2(240, 400));
    // The fighter seen at -170 degrees from straight down.
    const float wanted = -170 * 0.017453292f;
    // An angle of 0 gives the offset (0, -300), straight below the boss. At -170 degrees it is
    // about (52, 295), so the fighter stands almost straight above, a little to the right.
    fighterAt(boss->getPosition() + engine::Vec2(-std::sin(wanted), -std::cos(wanted)) * 300);
    // From 170 to -170 is 20 degrees through 180 but 340 through 0. At half a degree a frame the
    // short way takes 40 frames, so turns[39] is the first to arrive.
    boss->setRotation(170);
    std::vector<float> turns;
    for (int frame = 0; frame < 42; ++frame) {
        layer->setBossRotation();
        turns.push_back(boss->getRotation());
    }
    EXPECT_FLOAT_EQ(turns[0], 170.5f);
    EXPECT_FLOAT_EQ(turns[1], 171);
    EXPECT_FLOAT_EQ(turns[19], 180);
    // Past 180 the angle may be held as 180.5 or as -179.5. Adding 360 and taking the remainder
    // gives 180.5 for both.
    EXPECT_FLOAT_EQ(std::fmod(turns[20] + 360, 360), 180.5f);
    EXPECT_FLOAT_EQ(turns[39], -170) << "through 180, not back through 0";
    // Having arrived, the boss may swing by one step of half a degree around the target.
    EXPECT_NEAR(turns[41], -170, 0.51f) << "and it stays on the fighter";
}

TEST_F(BossPhasesTest, ABossRidingWithTheSceneryTakesUpItsTrackOnceTheSceneryHasSlowed) {
    struct Case {
        const char* name;
        int planeId;
        bool slows;
    };
    // The three cases cover a boss that waits for the scroll speed to drop, one that also sinks
    // behind the scenery while it waits, and one for which the drop never comes.
    for (const Case& c :
         {Case{"slowed by the script", 1950, true}, Case{"behind the scenery", 1900, true},
          Case{"never slowed", 1950, false}}) {
        SCOPED_TRACE(c.name);
        layer->bosses.clear();
        layer->scrollSpeed = 100;
        // The case with plane 1900 moves this layer to -2000, so the order it must return to is
        // set for every case.
        layer->lowerLayer->setLocalZOrder(5);
        BossPlane* boss = grabBoss(engine::Vec2(240, 900));
        boss->planeId = c.planeId;
        boss->setPlaneOutType(1);
        layer->bossBackdropX = 200;
        fighterAt(engine::Vec2(160, 150));
        // This action is held back by the layer while the boss rides the backdrop; a running
        // action on the boss is the sign that it has been handed over.
        layer->bossEntryAction = engine::MoveBy::create(10, engine::Vec2(0, 100));
        layer->schedule(schedule_selector(PlaneLayer::bossOneTypeBackground));
        host.step(31);
        // Thirty frames of travel take the boss from 900 to 840. The tolerance of 2.5 allows for
        // one frame more or less.
        EXPECT_NEAR(boss->getPositionY(), 900 - 2 * 30, 2.5f) << "2 points a frame at 100";
        // The boss shifts against the fighter by an eighth of the fighter's x. At x 240 the shift
        // is 30 - 30 = 0; at 160 it is 30 - 20, which puts the boss at 210.
        EXPECT_FLOAT_EQ(boss->getPositionX(), 200 + 30 - 160.0f / 8);
        EXPECT_EQ(boss->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(layer->lowerLayer->getLocalZOrder(), c.planeId == 1900 ? -2000 : 5);
        if (c.slows) {
            layer->scrollSpeed = 8;
        }
        // Without a slowdown the boss has about 840 points to go at 2 a frame, some 420 frames,
        // well inside the limit of 600. A negative result means the limit ran out.
        const int frames = stepsUntil([&] { return boss->getNumberOfRunningActions() > 0; }, 600);
        ASSERT_GE(frames, 0) << "the stage never waits forever";
        EXPECT_EQ(layer->bossEntryAction, nullptr);
        EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::bossOneTypeBackground)));
        // The start point is moved to where the boss now is, not left at its place on entry.
        EXPECT_LE(boss->getStarPoint().distance(boss->getPosition()), 1);
        if (!c.slows) {
            EXPECT_NEAR(boss->getPositionY(), 0, 2.5f) << "at the bottom edge";
        }
        if (c.planeId == 1900) {
            // The two steps add up to 190 frames and bracket frame 180, which is 3 seconds at 60 a
            // second.
            host.step(170);
            EXPECT_EQ(layer->lowerLayer->getLocalZOrder(), -2000);
            host.step(20);
            EXPECT_EQ(layer->lowerLayer->getLocalZOrder(), 5) << "3 s after it starts";
        }
        pools->enemyPlanes.eraseObject(boss);
        boss->removeFromParent();
    }
}

TEST_F(BossPhasesTest, ABackdropBossFromAboveFollowsTheFighterAndEndsThePhaseOffTheBottom) {
    BossPlane* boss = grabBoss(engine::Vec2(200, 200));
    boss->setScale(0.7f);
    layer->bossBackdropX = 200;
    layer->bossBackdropOn = true;
    layer->bossBackdropKind3 = true;
    fighterAt(engine::Vec2(240, 150));
    // All three handlers run together here, and the end of the phase has to unschedule each of
    // them.
    layer->schedule(schedule_selector(PlaneLayer::updateXiaoZhengDong), 3.5f);
    layer->schedule(schedule_selector(PlaneLayer::bossTwoTypeBackground));
    layer->schedule(schedule_selector(PlaneLayer::bossThreeTypeBackground));
    host.step(2);
    EXPECT_FLOAT_EQ(boss->getPositionX(), 200 + 30 - 240.0f / 8);
    EXPECT_NE(boss->getRotation(), 0);
    // Half its body's height (100) below the bottom edge, at 2 points a frame.
    const int frames = stepsUntil([&] { return boss->getParent() == nullptr; }, 400);
    // From 200 down to 50 below the edge is 250 points, or 125 frames, less the 2 already stepped.
    // The scale of 0.7 does not enter the distance.
    EXPECT_NEAR(frames, (200 + 50) / 2 - 2, 2);
    EXPECT_FALSE(layer->bossBackdropOn);
    EXPECT_FALSE(layer->bossBackdropKind3);
    // Scale and rotation go back to neutral as the boss leaves, so nothing of the backdrop look
    // stays on the node.
    EXPECT_FLOAT_EQ(boss->getScale(), 1);
    EXPECT_FLOAT_EQ(boss->getRotation(), 0);
    for (engine::SEL_SCHEDULE handler : {schedule_selector(PlaneLayer::updateXiaoZhengDong),
                                         schedule_selector(PlaneLayer::bossTwoTypeBackground),
                                         schedule_selector(PlaneLayer::bossThreeTypeBackground)}) {
        EXPECT_FALSE(layer->isScheduled(handler));
    }
}

TEST_F(BossPhasesTest, TheGrabTakesHalfTheFightersHealthAndEndsTheBattleOnlyWhenThatWasAll) {
    struct Case {
        const char* name;
        float bloodShare;
        bool survives;
    };
    // The grab costs half of maxHp. A share of 1.0 leaves 0.5, while 0.5 leaves nothing and loses
    // the battle.
    for (const Case& c : {Case{"healthy", 1.0f, true}, Case{"at half", 0.5f, false}}) {
        SCOPED_TRACE(c.name);
        layer->bosses.clear();
        plane->alive = true;
        plane->planeState = 3;
        plane->setLauchBullet(false);
        plane->armor->setblood(plane->maxHp * c.bloodShare);
        fighterAt(engine::Vec2(240, 150));
        BossPlane* boss = grabBoss(engine::Vec2(240, 600));
        // The boss comes back to this point after the grab and takes up the track action added
        // next.
        boss->setStarPoint(boss->getPosition());
        boss->trackActions.pushBack(engine::MoveBy::create(20, engine::Vec2(0, -40)));
        Bullet* grab = Bullet::createWithSpriteFrameName("skill_b1.png");
        layer->upperLayer->addChild(grab);
        // The grab bullet is now in a parent, a pool and the shield list. The end of the skill has
        // to take it out of the first and last and return it to availableBullets3.
        pools->addUnAvailableBullet3(grab);
        Tools::getInstance()->shieldBullets.pushBack(grab);

        layer->boss1Skill();
        EXPECT_TRUE(boss->getOpenSkill());
        EXPECT_EQ(layer->lowerLayer->getLocalZOrder(), 30);
        EXPECT_EQ(movementOfBoss(boss), "skill_1_1");
        // After 50 frames the boss has come down from 600 to 300, which is 150 above the fighter,
        // and the damage has been dealt.
        host.step(30 + 18 + 2);
        EXPECT_LT(boss->getPosition().distance(engine::Vec2(240, 300)), 1) << "over the fighter";
        EXPECT_FLOAT_EQ(plane->getBlood(), std::max(plane->maxHp * (c.bloodShare - 0.5f), 0.0f));
        // Called while the skill is still running, this must neither restart the animation nor
        // take health again.
        layer->boss1Skill();
        EXPECT_EQ(movementOfBoss(boss), "skill_1_3") << "a second grab bullet starts nothing";
        host.step(60);
        EXPECT_EQ(movementOfBoss(boss), "anin_3");
        EXPECT_EQ(plane->alive, c.survives);
        EXPECT_EQ(plane->getLauchBullet(), c.survives) << "a lost battle keeps the guns off";
        EXPECT_EQ(plane->planeState, 0);
        EXPECT_TRUE(Tools::getInstance()->shieldBullets.empty());
        EXPECT_EQ(grab->getParent(), nullptr);
        EXPECT_TRUE(pools->availableBullets3.contains(grab));
        host.step(31);
        EXPECT_FALSE(boss->getOpenSkill());
        EXPECT_EQ(layer->lowerLayer->getLocalZOrder(), 5);
        EXPECT_EQ(boss->getNumberOfRunningActions(), 1u) << "back on its first track";
        pools->enemyPlanes.eraseObject(boss);
        boss->removeFromParent();
    }
}

TEST_F(BossPhasesTest, AMarkedEnemyChangesFormOnceAndBothSidesFireAgainAfterItsIntro) {
    struct Case {
        const char* name;
        bool lostMeanwhile;
    };
    for (const Case& c : {Case{"battle goes on", false}, Case{"battle lost meanwhile", true}}) {
        SCOPED_TRACE(c.name);
        layer->gameIsOver = false;
        plane->setLauchBullet(true);
        // The flag is static, so its value carries over from the previous case or test unless it
        // is set here.
        EnemyPlane::isLauchEnemyBullet = true;
        EnemyPlane* enemy = spawn(engine::Vec2(100, 600));
        // The form change plays named movements, so the enemy's body is replaced by an armature
        // that has them.
        engine::Armature* body = engine::Armature::create("grab_boss");
        body->getAnimation()->play("anin_1");
        enemy->removeChild(enemy->showNode);
        enemy->showNode = body;
        enemy->addChild(body);
        enemy->formAnimation = "form_1,form_2,form_3";
        // The second and third numbers give the place flown to, with y counted from the top: 854 -
        // 300 = 554. The last is the rotation on arrival, 45.
        enemy->formTrack = "5;200;300;10;45";
        // A semicolon separates waves, # separates barrages within a wave, and commas separate
        // barrage id, delay and attack. The first wave is thus 7 and 8, the second 9. The delays
        // 5, 0 and 10 are stored as 1, 0 and 2.
        enemy->formBarrages = "7,5,30#8,0,20;9,10,40";
        enemy->hp = 400;
        Bullet* shot = Bullet::createWithSpriteFrameName("skill_b1.png");
        layer->upperLayer->addChild(shot);
        pools->enemyBullets.pushBack(shot);

        layer->enemyHappenChange(enemy);
        EXPECT_TRUE(enemy->formChanged);
        EXPECT_FLOAT_EQ(enemy->hp, 500);
        EXPECT_FALSE(pools->enemyBullets.contains(shot)) << "every enemy shot is cleared";
        EXPECT_FALSE(plane->getLauchBullet());
        EXPECT_FALSE(EnemyPlane::isLauchEnemyBullet);
        EXPECT_EQ(*enemy->waveBarrages, (std::vector<std::vector<int>>{{7, 8}, {9}}));
        EXPECT_EQ(*enemy->waveDelays, (std::vector<std::vector<float>>{{1, 0}, {2}}));
        EXPECT_EQ(*enemy->waveAttacks, (std::vector<std::vector<float>>{{30, 20}, {40}}));
        EXPECT_EQ(enemy->waveCount, 2);
        int fireUps = 0;
        int shields = 0;
        for (engine::Node* child : layer->getChildren()) {
            auto* pickup = dynamic_cast<PropSprite*>(child);
            if (pickup != nullptr && pickup->getPosition().distance(engine::Vec2(100, 600)) < 20) {
                fireUps += pickup->propType == PROP_FIRE_UP;
                shields += pickup->propType == PROP_SHIELD;
                pickup->removeFromParent();
            }
        }
        EXPECT_EQ(fireUps, 1);
        EXPECT_EQ(shields, 1);

        // The flight to the new place is over after these frames, and form_1 is playing on
        // arrival.
        host.step(121);
        EXPECT_LT(enemy->getPosition().distance(engine::Vec2(200, 854 - 300)), 1);
        EXPECT_FLOAT_EQ(enemy->getRotation(), 45);
        layer->enemyHappenChange(enemy);
        EXPECT_FLOAT_EQ(enemy->hp, 500) << "an enemy changes once";
        EXPECT_EQ(body->getAnimation()->getCurrentMovementID(), "form_1");
        host.step(20);
        EXPECT_EQ(body->getAnimation()->getCurrentMovementID(), "form_2");
        EXPECT_FALSE(EnemyPlane::isLauchEnemyBullet) << "fire waits for the end of the intro";
        // The loss is set in the middle of the intro, so the end of the intro has to look at
        // gameIsOver again before it lets either side fire.
        layer->gameIsOver = c.lostMeanwhile;
        host.step(21);
        EXPECT_EQ(body->getAnimation()->getCurrentMovementID(), "form_3");
        EXPECT_EQ(EnemyPlane::isLauchEnemyBullet, !c.lostMeanwhile);
        EXPECT_EQ(plane->getLauchBullet(), !c.lostMeanwhile);
        pools->enemyPlanes.eraseObject(enemy);
        enemy->removeFromParent();
    }
}

}  // namespace
