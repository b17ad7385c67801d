#include "game/battle/scene/GamePauseLayer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "game/app/PlaneUpgradeBGLayer.h"

namespace {

using engine::Vec2;

// The battle layer's arrangement: the dialog on the one scene over the paused battle.
class PauseDialogTest : public DialogsFixture {
  protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        battle = addBattle();
        // Paused before the dialog exists, as in play, so that a resume can be told from a battle
        // that never stopped.
        PlaneLayer::pause(battle);
        dialog = GamePauseLayer::create();
        ASSERT_NE(dialog, nullptr);
        ui->addChild(dialog.get(), 100);
        // The dialog does not hand out its frame, so it is picked from the children by type.
        for (engine::Node* child : dialog->getChildren()) {
            if (auto* found = dynamic_cast<PlaneUpgradeBGLayer*>(child)) {
                frame = found;
            }
        }
        ASSERT_NE(frame, nullptr);
    }

    Vec2 closeButton() const { return frame->closeMenu->getPosition(); }
    Vec2 rightButton() const { return frame->rightButtonMenu->getPosition(); }
    Vec2 leftButton() const { return frame->leftButtonMenu->getPosition(); }

    BattleDouble* battle = nullptr;
    // Holds a reference of its own, so the dialog can still be asked for its parent after it has
    // removed itself from the scene.
    engine::RefPtr<GamePauseLayer> dialog;
    PlaneUpgradeBGLayer* frame = nullptr;
};

TEST_F(PauseDialogTest, OffersGiveUpGoOnAndCloseOverAHint) {
    EXPECT_EQ(frame->getLocalZOrder(), -100);
    EXPECT_NE(frame->closeMenu, nullptr);
    EXPECT_EQ(frame->bigButtonMenu, nullptr);
    // The cast is needed for a fair comparison: the delegate part of the dialog may lie at another
    // address than the dialog itself.
    EXPECT_EQ(frame->delegate, static_cast<PlaneEventDelegate*>(dialog.get()));
    int hints = 0;
    for (engine::Node* child : dialog->getChildren()) {
        if (dynamic_cast<engine::Label*>(child) != nullptr) {
            EXPECT_EQ(child->getLocalZOrder(), 45);
            ++hints;
        }
    }
    EXPECT_EQ(hints, 1);
}

TEST_F(PauseDialogTest, GivingUpResumesTheBattleBeforeAskingForTheFailureDialog) {
    host.tap(leftButton());
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(battle->failureDialogs, 1);
    // Recorded at the moment of the request, so it shows the order: the battle was already running
    // again.
    EXPECT_FALSE(battle->pausedAtFailureDialog);
    EXPECT_TRUE(battle->codes.empty());
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sounds/ui_open.mp3"});
}

struct GoOnCase {
    const char* label;
    bool close;
};

// Readable in test names and failures.
void PrintTo(const GoOnCase& c, std::ostream* out) {
    *out << c.label;
}

class PauseCountdownTest : public PauseDialogTest,
                           public ::testing::WithParamInterface<GoOnCase> {};

TEST_P(PauseCountdownTest, BothWaysOnCountDownWhileTheBattleStaysPausedThenResumeIt) {
    const Vec2 button = GetParam().close ? closeButton() : rightButton();
    host.tap(button);
    // Only the countdown armature is left in the dialog.
    ASSERT_EQ(dialog->getChildrenCount(), 1u);
    EXPECT_EQ(armaturesPlaying(dialog.get(), "wareff_c1").size(), 1u);
    EXPECT_EQ(playedEffects(),
              (std::vector<std::string>{"sounds/ui_close.mp3", "sounds/countdown.mp3"}));

    // Taps during the countdown must neither start a second one nor give up the game.
    host.tap(button);
    host.tap(leftButton());
    host.advance(2.9);
    EXPECT_TRUE(battle->codes.empty());
    EXPECT_EQ(battle->failureDialogs, 0);
    EXPECT_TRUE(battle->isPaused());
    EXPECT_EQ(dialog->getParent(), ui);

    // 2.9 + 0.2 = 3.1 s crosses the three-second mark, and the further second shows that the code
    // is sent just once.
    host.advance(0.2);
    EXPECT_EQ(battle->codes, std::vector<int>{1000});
    EXPECT_EQ(dialog->getParent(), nullptr);
    host.advance(1);
    EXPECT_EQ(battle->codes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseCountdownTest,
                         ::testing::Values(GoOnCase{"right", false}, GoOnCase{"close", true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PauseDialogTest, WithoutABattleTheDialogOnlyCloses) {
    // Keeps the battle alive after it leaves the scene, since its counters are read at the end.
    const engine::RefPtr<BattleDouble> gone(battle);
    battle->removeFromParent();
    dialog->clickRightBtn();
    host.advance(3.5);
    EXPECT_EQ(dialog->getParent(), nullptr);

    engine::RefPtr<GamePauseLayer> second(GamePauseLayer::create());
    ui->addChild(second.get(), 100);
    // Giving up has no countdown, so the dialog must be gone without any time passing.
    second->clickLeftBtn();
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(battle->failureDialogs, 0);
    EXPECT_TRUE(battle->codes.empty());
}

}  // namespace
