/*
 * Presses the two buttons of the revival dialog over a paused battle double, then checks the saved
 * revive count, what the battle was told and whether the dialog closed. The right button spends a
 * revive if one is left, and the left one gives up; both resume the battle before it hears of the
 * choice. The dialog is already open when a test saves its revive count, so the count has to be
 * read at the press.
 */
#include "game/battle/scene/RevivalLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "engine/base/RefPtr.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/data/UserDataType.h"

namespace {

class ReviveDialogTest : public DialogsFixture {
  protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        battle = addBattle();
        // Paused by hand so that a test can see whether a button resumed it.
        PlaneLayer::pause(battle);
        dialog = RevivalLayer::create();
        ASSERT_NE(dialog, nullptr);
        ui->addChild(dialog.get(), 100);
    }

    static void holdRevives(long long count) {
        MyUtil::saveUserInfoByType(USER_REVIVAL_NUM, count, 0);
    }
    static long long revives() { return MyUtil::getUserInfoByType(USER_REVIVAL_NUM, 0); }

    BattleDouble* battle = nullptr;
    engine::RefPtr<RevivalLayer> dialog;
};

TEST_F(ReviveDialogTest, AReviveSpendsOneAndResumesTheBattleWithCode5000) {
    holdRevives(3);
    dialog->clickRightBtn();
    EXPECT_EQ(revives(), 2);
    EXPECT_EQ(battle->codes, std::vector<int>{5000});
    EXPECT_FALSE(battle->pausedAtCode);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sounds/ui_open.mp3"});
}

TEST_F(ReviveDialogTest, WithNoReviveLeftNothingIsSpentAndTheDialogStays) {
    holdRevives(0);
    dialog->clickRightBtn();
    EXPECT_EQ(revives(), 0);
    EXPECT_TRUE(battle->codes.empty());
    EXPECT_TRUE(battle->isPaused());
    EXPECT_EQ(dialog->getParent(), ui);

    // The refused press leaves the dialog usable, so giving up still works from it.
    dialog->clickLeftBtn();
    EXPECT_EQ(battle->failureDialogs, 1);
}

TEST_F(ReviveDialogTest, GivingUpKeepsTheRevivesAndOpensTheFailureDialog) {
    holdRevives(3);
    dialog->clickLeftBtn();
    EXPECT_EQ(revives(), 3);
    EXPECT_EQ(battle->failureDialogs, 1);
    EXPECT_FALSE(battle->pausedAtFailureDialog);
    EXPECT_TRUE(battle->codes.empty());
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(ReviveDialogTest, WithoutABattleBothButtonsOnlyClose) {
    holdRevives(3);
    // Keeps the battle alive after its parent lets go of it, so its records can be read at the
    // end.
    const engine::RefPtr<BattleDouble> gone(battle);
    battle->removeFromParent();
    dialog->clickRightBtn();
    EXPECT_EQ(dialog->getParent(), nullptr);
    engine::RefPtr<RevivalLayer> second(RevivalLayer::create());
    ui->addChild(second.get());
    second->clickLeftBtn();
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(revives(), 3);
    EXPECT_TRUE(battle->codes.empty());
    EXPECT_EQ(battle->failureDialogs, 0);
}

}  // namespace
