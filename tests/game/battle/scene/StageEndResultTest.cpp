/*
 * Takes a battle layer through the ways a stage can end: the star rating, the win and failure
 * dialogs, the waits before them, the codes a dialog sends back and the move to the loading
 * screen. A test sets fields on the layer, calls one step, advances the clock with stepSeconds and
 * reads the outcome, mostly from the z orders of the open result dialogs, where 5000 means success
 * and 100000 failure. Waits are checked shortly before and shortly after they fall due. Saved
 * achievement records are compared with a count taken beforehand.
 */
#include <string>
#include <variant>
#include <vector>

#include "StageEndFixture.h"
#include "engine/services/JavaBridge.h"
#include "game/app/StageLoading2.h"
#include "game/app/UIScene.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/scene/ChoosePlaneLayer.h"
#include "game/data/MyUtil.h"
#include "game/data/SkillModel.h"
#include "game/menu/StoryLayer.h"

namespace {

// The helpers read results that lie outside the layer: the saved achievement records, the log of
// bridge calls and the children of the one scene.
class StageEndResultTest : public StageEndFixture {
  protected:
    // A missing record gives -1. The callers compare with the earlier count plus one, so a record
    // missing both times gives -1 against an expected 0 and fails instead of passing unnoticed.
    int achievementProgress(int type) {
        for (const AchievementModel& record : MyUtil::getAchievementVector2()) {
            if (record.type == type) {
                return record.num;
            }
        }
        return -1;
    }

    // Level statistics reported as failed, by level name.
    std::vector<std::string> failedLevels() const {
        std::vector<std::string> names;
        for (const engine::JavaCall& call : host.getBridgeLog()) {
            // The order of the conditions matters: the size is checked before the arguments are
            // indexed, and the first argument is known to be a string before std::get, which
            // throws on another type. A second argument of 2 selects the failures.
            if (call.methodName == "startEvent" && call.arguments.size() == 2 &&
                std::holds_alternative<std::string>(call.arguments[0]) &&
                call.arguments[1] == engine::JavaArgument(2)) {
                names.push_back(std::get<std::string>(call.arguments[0]));
            }
        }
        return names;
    }

    // The cast gives null both when no child has tag 101 and when that child is of another type,
    // so null reads as no loading screen yet.
    StageLoading2* loadingScreen() const {
        return dynamic_cast<StageLoading2*>(UIScene::getInstance()->getChildByTag(101));
    }

    // Counts by type, not by tag, because a lookup by tag returns a single child and would hide a
    // second loading screen.
    int loadingScreens() const {
        int count = 0;
        for (engine::Node* child : UIScene::getInstance()->getChildren()) {
            count += dynamic_cast<StageLoading2*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }
};

TEST_F(StageEndResultTest, StarsGoByTheHealthLeftWithExactlySeventyAndFortyGivingTwo) {
    struct Case {
        float blood;
        int stars;
    };
    // With a maximum of 100 the health is also the percentage. The pairs sit on both sides of each
    // limit: 71 gives three stars and 70 two, 40 still gives two and 39 one.
    for (const Case& c : {Case{100, 3}, Case{71, 3}, Case{70, 2}, Case{41, 2}, Case{40, 2},
                          Case{39, 1}, Case{1, 1}}) {
        SCOPED_TRACE(c.blood);
        EXPECT_EQ(PlaneLayer::successStars(c.blood, 100), c.stars);
    }
    // A maximum of zero has no usable ratio, as 50 / 0 in floats is infinite and would pass each
    // limit. The lowest rating is expected.
    EXPECT_EQ(PlaneLayer::successStars(50, 0), 1);
}

TEST_F(StageEndResultTest, TheBonusPercentIsTheGainWhenWonAndTheWholeMultiplierWhenLost) {
    EXPECT_EQ(PlaneLayer::resultPercent(1.36f, true), 36);
    EXPECT_EQ(PlaneLayer::resultPercent(1.36f, false), 136);
    // A won stage with a multiplier of 1 has gained nothing, so the result is 0 and not 100.
    EXPECT_EQ(PlaneLayer::resultPercent(1.0f, true), 0);
}

TEST_F(StageEndResultTest, SuccessOpensOneDialogAtZ5000UnlessTheGameIsOver) {
    layer->gameSuccess();
    EXPECT_TRUE(layer->battleFrozen);
    EXPECT_EQ(resultDialogZ(), std::vector<int>{5000});
    // The first dialog is still open. The list keeping its single 5000 shows that the second call
    // added nothing.
    layer->gameIsOver = true;
    layer->gameSuccess();
    EXPECT_EQ(resultDialogZ(), std::vector<int>{5000});
}

TEST_F(StageEndResultTest, TheFailureDialogStopsBothSidesAndReportsTheLevel) {
    layer->stageId = 3;
    // Both sides are set firing first, so the false values below prove that the dialog switched
    // them off.
    plane->setLauchBullet(true);
    EnemyPlane::isLauchEnemyBullet = true;
    layer->gameOverResultDialog();
    EXPECT_TRUE(layer->battleFrozen);
    EXPECT_TRUE(layer->gameIsOver);
    EXPECT_FALSE(EnemyPlane::isLauchEnemyBullet);
    EXPECT_FALSE(plane->getLauchBullet());
    EXPECT_EQ(resultDialogZ(), std::vector<int>{100000});
    EXPECT_EQ(failedLevels(), std::vector<std::string>{"stage_3"});
}

TEST_F(StageEndResultTest, ADeathBlowsTheFighterUpAndOpensTheFailureDialogOneSecondLater) {
    layer->stageId = 3;
    plane->setLauchBullet(true);
    // The achievement count comes from the save, so the test keeps the starting value and expects
    // one more.
    const int destroyed = achievementProgress(7);
    layer->gameOver();
    EXPECT_FALSE(plane->alive);
    EXPECT_FALSE(plane->isVisible());
    EXPECT_FALSE(plane->getLauchBullet());
    ASSERT_EQ(pools->usedBaoZhas.size(), 1u);
    EXPECT_TRUE(near(pools->usedBaoZhas.front()->getPosition(), {kBodyX, kBodyY}, 0));
    EXPECT_EQ(achievementProgress(7), destroyed + 1);
    // The collision pass and the stage end may both report the death during the wait.
    stepSeconds(0.5f);
    // This second report comes 0.5 s into the wait and must not restart it. At 0.95 s there is no
    // dialog and at 1.05 s there is one, while a restarted wait would end at 1.5 s.
    layer->gameOver();
    stepSeconds(0.45f);
    EXPECT_TRUE(resultDialogZ().empty());
    stepSeconds(0.1f);
    EXPECT_EQ(resultDialogZ(), std::vector<int>{100000});
    EXPECT_TRUE(layer->gameIsOver);
    // Once the game is over a death changes nothing.
    layer->gameOver();
    // Long enough for a wait begun by either later call to run out, so a second dialog or a second
    // failure report would show up here.
    stepSeconds(1.5f);
    EXPECT_EQ(resultDialogZ(), std::vector<int>{100000});
    EXPECT_EQ(failedLevels().size(), 1u);
}

TEST_F(StageEndResultTest, OnAPlaneChoiceStageTheDeathOpensTheChooserWhileAPlaneIsLeft) {
    layer->stageId = 1001;
    // A state of 0 counts as a plane still left, while 2 does not. The single 0 is enough for the
    // chooser to open in place of the failure dialog.
    layer->planeStates = {2, 0, 2, 2};
    layer->gameOver();
    stepSeconds(1.05f);
    EXPECT_NE(dynamic_cast<ChoosePlaneLayer*>(layer->getChildByTag(166)), nullptr);
    EXPECT_TRUE(resultDialogZ().empty());
    EXPECT_FALSE(layer->gameIsOver);

    // Puts the layer back as it was before the first death, with the chooser gone and the fighter
    // alive, so the next gameOver is a new death, now with no plane left.
    layer->removeChildByTag(166);
    layer->planeStates = {2, 2, 2, 2};
    plane->alive = true;
    layer->gameOver();
    stepSeconds(1.05f);
    EXPECT_EQ(layer->getChildByTag(166), nullptr);
    EXPECT_EQ(resultDialogZ(), std::vector<int>{100000});
}

TEST_F(StageEndResultTest, TheClosingWaitIsTwoSecondsThenTheSuccessDialog) {
    layer->stageCleared = true;
    layer->passSuccess2();
    // No dialog at 1.95 s, one at 2.05 s.
    stepSeconds(1.95f);
    EXPECT_TRUE(resultDialogZ().empty());
    stepSeconds(0.1f);
    EXPECT_EQ(resultDialogZ(), std::vector<int>{5000});
}

TEST_F(StageEndResultTest, AClosingStoryComesAfterTwoSecondsAndItsEndOpensTheSuccessDialog) {
    // The story needs both this shared switch and a stage that has closing lines, which stage 1
    // does.
    PlaneLayer::openTalk = true;
    layer->stageId = 1;
    layer->stageCleared = true;
    layer->passSuccess2();
    stepSeconds(2.05f);
    StoryLayer* story = childOfType<StoryLayer>(layer);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->getLocalZOrder(), 100000);
    EXPECT_EQ(story->lines.size(), 1u);
    EXPECT_TRUE(layer->battleFrozen);
    // The success dialog has to wait for the story's end, so at this point only the story may be
    // open.
    EXPECT_TRUE(resultDialogZ().empty());
    // The story reports its end when its last line has been shown.
    EXPECT_TRUE(host.stepUntil([&] { return !resultDialogZ().empty(); }, 60 * 20));
    EXPECT_EQ(resultDialogZ(), std::vector<int>{5000});
}

TEST_F(StageEndResultTest, AStageWithoutAClosingStoryGoesStraightOnWhenStoriesAreOn) {
    PlaneLayer::openTalk = true;
    // Stage 77 has no closing story, so the dialog comes after the same two seconds even with
    // stories switched on.
    layer->stageId = 77;
    layer->stageCleared = true;
    layer->passSuccess2();
    stepSeconds(2.05f);
    EXPECT_EQ(resultDialogZ(), std::vector<int>{5000});
}

TEST_F(StageEndResultTest, EveryResultCodeRunsItsStepAndClearsThePauseAndPackFlags) {
    struct Case {
        int code;
        bool resumes;
        float groupClock;
        std::vector<int> dialogsAfterOneSecond;
    };
    // Codes 0, 2 and 1000 resume the battle. Codes 1 and 5001 leave it paused and bring the
    // failure dialog within a second. Code 555 sets the group clock to -1, and 7, which has no
    // step of its own, still clears the flags but leaves the layer paused.
    for (const Case& c : {Case{0, true, 9, {}}, Case{2, true, 9, {}}, Case{1, false, 9, {100000}},
                          Case{5001, false, 9, {100000}}, Case{555, false, -1, {}},
                          Case{1000, true, 9, {}}, Case{7, false, 9, {}}}) {
        SCOPED_TRACE(c.code);
        // Works on a copy of the child list, because removing a dialog changes the list that would
        // otherwise be walked.
        for (engine::Node* dialog :
             std::vector<engine::Node*>(layer->getChildren().begin(), layer->getChildren().end())) {
            if (dynamic_cast<GameResultLayer*>(dialog) != nullptr) {
                dialog->removeFromParent();
            }
        }
        // The cases share one layer, so an earlier failure would leave the game over and silence
        // the next case. The clock of 9 is a marker that shows whether a code changed it.
        layer->gameIsOver = false;
        layer->groupClock = 9;
        layer->pauseOpen = true;
        layer->slotUnlockPending = false;
        PlaneLayer::pause(layer);
        layer->onResultValue(c.code);
        EXPECT_EQ(layer->isPaused(), !c.resumes);
        EXPECT_FALSE(layer->pauseOpen);
        EXPECT_FALSE(layer->slotUnlockPending);
        // The sortie after the opening story (555 before the stage is cleared).
        EXPECT_FLOAT_EQ(layer->groupClock, c.groupClock);
        // Codes that do not resume leave the layer paused. It is resumed by hand so that a delayed
        // dialog can arrive in the following second.
        PlaneLayer::resume(layer);
        stepSeconds(1.05f);
        EXPECT_EQ(resultDialogZ(), c.dialogsAfterOneSecond);
    }
}

TEST_F(StageEndResultTest, Code555AfterTheStageIsClearedOpensTheSuccessDialog) {
    layer->stageCleared = true;
    // No time is stepped here: the dialog has to be open when the call returns.
    layer->onResultValue(555);
    EXPECT_EQ(resultDialogZ(), std::vector<int>{5000});
}

TEST_F(StageEndResultTest, Code1000FillsAPendingThirdSlotFromTheFirstTwo) {
    struct Case {
        int first;
        int second;
        int third;
    };
    // The third skill differs from the first two and need not be the next number: 100 and 101 give
    // 103, not 102. Skills 101 and 103 give 102 in either order.
    for (const Case& c : {Case{103, 101, 102}, Case{103, 100, 101}, Case{100, 101, 103},
                          Case{101, 103, 102}, Case{100, 103, 101}}) {
        SCOPED_TRACE(std::to_string(c.first) + "," + std::to_string(c.second));
        layer->skillSlotIds = {c.first, c.second, -1};
        layer->slotUnlockPending = true;
        // The fill has to remove the child with tag 737, so each case adds a new one.
        layer->addChild(engine::Sprite::create(), 121, 737);
        layer->onResultValue(1000);
        EXPECT_EQ(layer->skillSlotIds, (std::vector<int>{c.first, c.second, c.third}));
        // The choice must reach the save as well as the layer, or the next load would show the
        // slot empty.
        EXPECT_EQ(MyUtil::getSkillActiveInfo(), layer->skillSlotIds);
        EXPECT_EQ(layer->getChildByTag(737), nullptr);
        EXPECT_EQ(layer->skillSlots[2].sid, c.third);
        EXPECT_EQ(layer->skillSlots[2].state, 2);
    }
}

TEST_F(StageEndResultTest, Code1000ReloadsTheSlotsFromTheSaveAndMarksThemEquipped) {
    layer->skillSlotIds = {100, 0, 104};
    std::vector<SkillModel> saved = MyUtil::getUserSkillModel();
    for (SkillModel& skill : saved) {
        // Only skill 104 gets 5 uses and all states go to 0, so the values checked below can only
        // come from reading the save and marking the slots anew.
        skill.times = skill.sid == 104 ? 5 : skill.times;
        skill.state = 0;
    }
    MyUtil::saveUserSkillData(saved);
    layer->onResultValue(1000);
    EXPECT_EQ(layer->skillSlots[0].sid, 100);
    EXPECT_EQ(layer->skillSlots[2].times, 5);
    EXPECT_EQ(layer->skillSlotIds[2], 104);
    for (const SkillModel& skill : MyUtil::getUserSkillModel()) {
        SCOPED_TRACE(skill.sid);
        // Comparing the two conditions checks both directions: skills 100 and 104 must be in state
        // 2, and no other skill may be.
        EXPECT_EQ(skill.state == 2, skill.sid == 100 || skill.sid == 104);
    }
}

TEST_F(StageEndResultTest, ARevivedFighterIsBackWithFullHealthAShieldAndTwoPowerUps) {
    const int revives = achievementProgress(8);
    layer->gameOver();
    // The health is emptied and an enemy shot put in flight, so that the refill and the clearing
    // of shots are real changes. The shot is in the scene and in the pool list and has to leave
    // both.
    plane->armor->setblood(0);
    Bullet* shot = spriteBullet();
    layer->upperLayer->addChild(shot);
    pools->enemyBullets.pushBack(shot);
    layer->onResultValue(5000);
    EXPECT_TRUE(plane->alive);
    EXPECT_TRUE(plane->isVisible());
    EXPECT_FLOAT_EQ(plane->armor->getblood(), 100);
    EXPECT_TRUE(plane->shieldActive);
    EXPECT_TRUE(plane->getLauchBullet());
    EXPECT_TRUE(EnemyPlane::isLauchEnemyBullet);
    EXPECT_TRUE(pools->enemyBullets.empty());
    EXPECT_EQ(shot->getParent(), nullptr);
    // The pickups stand in the list in the order they were dropped: first the shield, then full
    // fire.
    ASSERT_EQ(pools->usedPropSprites.size(), 2u);
    EXPECT_EQ(pools->usedPropSprites.at(0)->propType, PROP_SHIELD);
    EXPECT_EQ(pools->usedPropSprites.at(1)->propType, PROP_FULL_FIRE);
    for (PropSprite* pickup : pools->usedPropSprites) {
        EXPECT_TRUE(near(pickup->getPosition(), {kBodyX, kBodyY}, 0));
        EXPECT_EQ(pickup->getLocalZOrder(), 15);
    }
    EXPECT_EQ(achievementProgress(8), revives + 1);
}

TEST_F(StageEndResultTest, LeavingALostBattleEmptiesThePoolsAndHandsOverOnce) {
    layer->gameResultBack(false, true);
    // The free lists are empty as soon as the call returns, before the half second until the
    // loading screen has passed.
    EXPECT_TRUE(pools->freePropSprites.empty());
    EXPECT_TRUE(pools->freeJewels6.empty());
    EXPECT_TRUE(pools->freeBaoZhas.empty());
    EXPECT_TRUE(pools->freeBulletDels.empty());
    // A second press of the result button before the loading screen came.
    layer->gameResultBack(false, true);
    stepSeconds(0.45f);
    EXPECT_EQ(loadingScreen(), nullptr);
    stepSeconds(0.1f);
    ASSERT_NE(loadingScreen(), nullptr);
    EXPECT_EQ(loadingScreen()->target, StageLoading2::kStageMapTarget);
    // The flag follows the second argument of gameResultBack: true here, false in the test of a
    // win.
    EXPECT_TRUE(loadingScreen()->flag);
    EXPECT_EQ(loadingScreen()->getLocalZOrder(), 100);
    EXPECT_EQ(loadingScreens(), 1);
}

TEST_F(StageEndResultTest, AfterAWinTheFighterFliesOffTheTopBeforeTheHandOver) {
    layer->gameResultBack(true, false);
    // Half a second of waiting, then 1300 points at 900 points a second.
    stepSeconds(0.5f + 1300.0f / 900.0f - 0.05f);
    EXPECT_EQ(loadingScreen(), nullptr);
    // At 900 points a second the missing 0.05 s is 45 points, so the fighter is near 1455 on its
    // way to 1500.
    EXPECT_GT(body->getPositionY(), 1400);
    stepSeconds(0.1f);
    EXPECT_NEAR(body->getPositionY(), 1500, 0.01f);
    ASSERT_NE(loadingScreen(), nullptr);
    EXPECT_FALSE(loadingScreen()->flag);
}

}  // namespace

namespace {

TEST_F(StageEndResultTest, LeavingUnloadsTheExportsOfTheStagesArmatureEnemiesOnly) {
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    for (const char* file :
         {"animation/enemy/enemy_m1.ExportJson", "animation/boss/boss_a1.ExportJson",
          "animation/enemy/enemy_a1.ExportJson"}) {
        // Loading must succeed first, otherwise the null checks at the end would hold without
        // anything having been unloaded.
        ASSERT_TRUE(armatures->addArmatureFileInfo(file));
    }
    // Planes 2 (an armature enemy), 1 (a picture) and 4 (a boss) in two groups; plane 40 is not
    // in the script and keeps its export.
    PlaneLayer::stageData->clear();
    // Two groups make the unloading go past the first one, and plane 1, which has no export, must
    // be passed over without stopping it.
    for (const std::vector<int>& planes : {std::vector<int>{2, 1}, std::vector<int>{4}}) {
        auto group = std::make_unique<StageModel>();
        group->entries = std::make_unique<PassInfoList>();
        for (int pid : planes) {
            auto entry = std::make_unique<PassInfo>();
            entry->pid = pid;
            group->entries->push_back(std::move(entry));
        }
        PlaneLayer::stageData->push_back(std::move(group));
    }
    layer->deleteAllEnemyAnimation();
    EXPECT_EQ(armatures->getArmatureData("enemy_m1"), nullptr);
    EXPECT_EQ(armatures->getArmatureData("boss_a1"), nullptr);
    EXPECT_NE(armatures->getArmatureData("enemy_a1"), nullptr);
}

}  // namespace
