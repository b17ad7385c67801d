/*
 * Drives the try-out battle from creation to exit: the fighter it builds, its super skill, the
 * button handler, enemy fire and the two ways out. Tests that need a layer call open() first,
 * which builds it, puts it in the scene and runs one frame. Those that need a fighter able to act
 * then call sortieOver() instead of waiting for the entrance. Battle time passes through
 * host.step() and host.advance(), so waits are exact and need no real time. UIScene, the Global
 * lists and the static enemy fire flag live outside the layer.
 */
#include "game/battle/scene/PlaneLayerDisplay.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "engine/scene/MenuItem.h"
#include "game/app/StageLoading2.h"
#include "game/app/UIScene.h"
#include "game/battle/HoldBattle.h"
#include "game/battle/runtime/EnemyMissile.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/data/SkillModel.h"

namespace {

using engine::Vec2;

class TryOutTest : public FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
            "animation/ui/wareff/war_eff_a.ExportJson");
    }
    void TearDown() override {
        // The flag is static and outlives the layer. Leaving the try-out sets it to false, so it
        // is put back here before the next test runs.
        EnemyPlane::isLauchEnemyBullet = true;
        FrameFixture::TearDown();
    }

    // A failed creation is recorded without stopping the test and null is returned, so callers
    // wrap the call in ASSERT_NE before they touch tryOut.
    PlaneLayerDisplay* open(int fid) {
        tryOut = PlaneLayerDisplay::createPlaneLayerDisplay(fid);
        EXPECT_NE(tryOut, nullptr);
        if (tryOut != nullptr) {
            scene->addChild(tryOut, 1);
            host.step();
        }
        return tryOut;
    }

    // The fighter as the sortie leaves it: free to act and firing.
    void sortieOver() const {
        // Needs a successful open(), as tryOut is used unchecked. Both values are set by hand,
        // since menuCloseCallback ignores a tap while the battle is frozen.
        tryOut->battleFrozen = false;
        tryOut->myPlane->setLauchBullet(true);
    }

    // Calls the handler directly with an item of tag 20, so neither the button's place on the
    // screen nor its enabled state plays a part.
    void tapSuperSkill() const {
        engine::RefPtr<engine::MenuItem> button(engine::MenuItem::create());
        button->setTag(20);
        tryOut->menuCloseCallback(button.get());
    }

    // Counts the screens instead of looking one up by tag, so a second one added by a repeated
    // exit would show up as 2.
    int loadingScreens() const {
        int count = 0;
        for (engine::Node* child : UIScene::getInstance()->getChildren()) {
            count += dynamic_cast<StageLoading2*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }

    // Sums the uses left over the user's skills; comparing the sum before and after an action
    // shows whether it spent one.
    static int skillUses() {
        int total = 0;
        for (const SkillModel& skill : MyUtil::getUserSkillModel()) {
            total += skill.times;
        }
        return total;
    }

    // Null until open() has run; the helpers above do not check it.
    PlaneLayerDisplay* tryOut = nullptr;
};

TEST_F(TryOutTest, TheFighterFliesAtLevelTenWithFourStarsOnEveryPiece) {
    // The baseline is a fighter with the same body, 101, built outside the try-out; the upgraded
    // one must have more attack.
    MyPlane* plain = MyPlane::createEquipmentWithFids({101, 201, 301, 401}, {}, true, 1);
    const float plainAtk = plain->getAtk();
    ASSERT_NE(open(101), nullptr);
    EXPECT_EQ(tryOut->stageId, 101);
    EXPECT_FLOAT_EQ(tryOut->stagePower, 3000);
    EXPECT_FALSE(tryOut->tutorial);
    MyPlane* plane = tryOut->myPlane;
    ASSERT_NE(plane, nullptr);
    ASSERT_NE(plane->host, nullptr);
    EXPECT_EQ(plane->host->getFid(), 101);
    for (Equipment* piece : std::initializer_list<Equipment*>{
             plane->host, plane->leftWingman, plane->rightWingman, plane->deputy, plane->armor}) {
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->level, 10);
        EXPECT_EQ(piece->getStarNum(), 4);
    }
    EXPECT_FLOAT_EQ(tryOut->playerAtk, plane->getAtk());
    EXPECT_GT(tryOut->playerAtk, plainAtk);
    EXPECT_FLOAT_EQ(tryOut->scoreMultiplier, plane->getScore_k());
    // The expected value comes from the same function the battle can use, so this checks the
    // inputs, 3000 and the plane's own attack, and not the formula.
    EXPECT_FLOAT_EQ(tryOut->enemyAtkK, PlaneLayer::enemyAttackFor(3000, plane->getAtk()));
    EXPECT_EQ(tryOut->planeTrail.size(), 3u);
    ASSERT_NE(tryOut->wingmanAnchor, nullptr);
}

TEST_F(TryOutTest, TheSuperSkillIsReadyAtOnceAndEachUseAddsTenSeconds) {
    ASSERT_NE(open(100), nullptr);
    // The one-group script would be over, and the try-out left, before the second cooldown ends.
    holdBattle(tryOut);
    host.advance(1.1);
    EXPECT_TRUE(tryOut->superSkillReady);
    sortieOver();
    tapSuperSkill();
    // The cooldown starts from 0 and grows by 10 with each accepted use: 0 + 10 = 10 here, 10 + 10
    // = 20 after the second one below.
    EXPECT_EQ(tryOut->superSkillCooldown, 10);
    EXPECT_EQ(tryOut->superSkillCooldownLeft, 10);
    EXPECT_FALSE(tryOut->superSkillReady);
    EXPECT_EQ(tryOut->myPlane->planeState, 4);
    EXPECT_EQ(audioCalls("playEffect").back(), "sounds/open_fp.mp3");

    tapSuperSkill();
    EXPECT_EQ(tryOut->superSkillCooldown, 10) << "no second start while it runs";

    // 8.5 s is inside the 10 s wait, and 8.5 + 2 = 10.5 s is past it.
    host.advance(8.5);
    EXPECT_FALSE(tryOut->superSkillReady);
    host.advance(2);
    ASSERT_TRUE(tryOut->superSkillReady);
    // The first use put planeState at 4. Fire and state are set by hand so that the second tap
    // depends on the cooldown alone.
    tryOut->myPlane->setLauchBullet(true);
    tryOut->myPlane->planeState = 0;
    tapSuperSkill();
    EXPECT_EQ(tryOut->superSkillCooldown, 20);
}

TEST_F(TryOutTest, OnlyTheSuperSkillButtonActs) {
    ASSERT_NE(open(100), nullptr);
    host.advance(1.1);
    sortieOver();
    const int uses = skillUses();
    // These tags go through the same handler as tag 20 but must have no effect there; the taps
    // below try the slots by their places on the screen as well.
    for (int tag : {997, 998, 999, 50, 100}) {
        engine::RefPtr<engine::MenuItem> slot(engine::MenuItem::create());
        slot->setTag(tag);
        tryOut->menuCloseCallback(slot.get());
    }
    for (const Vec2& slotPlace : {Vec2(42, 85), Vec2(42, 159), Vec2(42, 233)}) {
        host.tap(slotPlace);
    }
    EXPECT_EQ(skillUses(), uses);
    EXPECT_EQ(tryOut->slotActive, (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(tryOut->superSkillReady);

    // A start would clear superSkillReady, so finding it still true proves that the tap was
    // dropped.
    tryOut->battleFrozen = true;
    tapSuperSkill();
    EXPECT_TRUE(tryOut->superSkillReady) << "a frozen battle starts nothing";
}

TEST_F(TryOutTest, TheBladeFightersSuperSkillShowsItsSlashForTenSeconds) {
    ASSERT_NE(open(102), nullptr);
    host.advance(1.1);
    sortieOver();
    tapSuperSkill();
    engine::Node* slash = tryOut->getChildByName("qie");
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash->getLocalZOrder(), 100000);
    // 9.9 s and 10.1 s bracket the ten seconds the slash stays up.
    host.advance(9.9);
    EXPECT_NE(tryOut->getChildByName("qie"), nullptr);
    host.advance(0.2);
    EXPECT_EQ(tryOut->getChildByName("qie"), nullptr);
}

TEST_F(TryOutTest, EnemyFireNeverHurtsTheFighter) {
    ASSERT_NE(open(100), nullptr);
    sortieOver();
    EnemyPlane::isLauchEnemyBullet = true;
    MyPlane* plane = tryOut->myPlane;
    const float blood = plane->armor->getblood();
    const Vec2 body = plane->host->getShowSprite()->getPosition();
    EnemyPlane* enemy = EnemyPlane::create();
    enemy->setPLayer(tryOut);
    // Enemy and shot sit exactly on the body, so a missing hit cannot be put down to distance.
    enemy->setPosition(body);
    tryOut->lowerLayer->addChild(enemy);
    Global::getInstance()->enemyPlanes.pushBack(enemy);
    Bullet* shot = Bullet::createWithSpriteFrameName("d4.png");
    ASSERT_NE(shot, nullptr);
    shot->setPosition(body);
    tryOut->upperLayer->addChild(shot);
    Global::getInstance()->enemyBullets.pushBack(shot);
    // Half a second of frames, with the collision check called by hand before each one so that it
    // certainly runs while they overlap.
    for (int frame = 0; frame < 30; ++frame) {
        tryOut->collisionDetection(1.0f / 60);
        host.step();
    }
    EXPECT_FLOAT_EQ(plane->armor->getblood(), blood);
    EXPECT_TRUE(plane->alive);
}

TEST_F(TryOutTest, TheExitLeavesForTheStartPageOnceWithoutAResult) {
    ASSERT_NE(open(100), nullptr);
    sortieOver();
    host.tap(Vec2(240, 35));
    EXPECT_TRUE(tryOut->gameIsOver);
    EXPECT_TRUE(tryOut->battleFrozen);
    EXPECT_FALSE(EnemyPlane::isLauchEnemyBullet);
    EXPECT_FALSE(tryOut->myPlane->getLauchBullet());
    EXPECT_EQ(audioCalls("playEffect").back(), "sounds/ui_open.mp3");
    // The battle is frozen at once but the loading screen comes later: none after 0.4 s, one after
    // 0.6 s.
    host.advance(0.4);
    EXPECT_EQ(loadingScreens(), 0);
    host.advance(0.2);
    ASSERT_EQ(loadingScreens(), 1);
    auto* loading =
        dynamic_cast<StageLoading2*>(UIScene::getInstance()->getChildByTag(UIScene::kLoadingTag));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->target, 3);
    EXPECT_FALSE(loading->flag);
    EXPECT_EQ(loading->getLocalZOrder(), 100);

    // Both other endings are asked for after the exit; the count must stay at 1 even after another
    // second.
    tryOut->gameSuccess();
    tryOut->gameOverResultDialog();
    host.advance(1);
    EXPECT_EQ(loadingScreens(), 1);
}

TEST_F(TryOutTest, TheEndOfTheScriptLeavesTheSameWay) {
    ASSERT_NE(open(100), nullptr);
    tryOut->gameSuccess();
    host.advance(0.6);
    EXPECT_EQ(loadingScreens(), 1);
    EXPECT_EQ(tryOut->getChildByTag(5000), nullptr) << "no result dialog";
}

TEST_F(TryOutTest, WithoutAScriptThereIsNoTryOut) {
    // The factory is called directly here because open() would record a null result as a failure.
    PlaneLayer::stageData.reset();
    EXPECT_EQ(PlaneLayerDisplay::createPlaneLayerDisplay(100), nullptr);
}

}  // namespace
