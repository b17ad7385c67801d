/*
 * Drives the quit confirmation through taps on its frame's buttons. SetUp opens the dialog on a
 * scene and finds the frame and label among its children. The tests then check the exit flag on
 * UIScene, the sounds played and the calls logged on the Java bridge. Cancelling closes the dialog
 * and clears the flag, while confirming only sends the request and leaves both as they were.
 */
#include "game/menu/CloseGameUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"

namespace {

using engine::Vec2;

// The quit confirmation open on a screen, driven through its frame's buttons.
class CloseGameUITest : public DialogsFixture {
  protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        dialog = CloseGameUI::create();
        ASSERT_NE(dialog, nullptr);
        scene->addChild(dialog, 2000);
        host.step();
        // The children are told apart by type, not by position, so their order in the dialog does
        // not matter.
        for (engine::Node* child : dialog->getChildren()) {
            if (auto* found = dynamic_cast<PlaneUpgradeBGLayer*>(child)) {
                frame = found;
            } else if (auto* label = dynamic_cast<engine::Label*>(child)) {
                question = label;
            }
        }
        ASSERT_NE(frame, nullptr);
    }

    // A failed ASSERT here returns from this helper only; the test body carries on after it.
    void tapButton(engine::Menu* menu) {
        ASSERT_NE(menu, nullptr);
        const engine::Node* item = menu->getChildren().at(0);
        // The item's position is relative to its menu, so the menu has to convert it before the
        // tap.
        host.tap(menu->convertToWorldSpace(item->getPosition()));
    }

    // Counts calls by method name, so a second exit request would show up as 2.
    int exitCalls() const {
        int calls = 0;
        for (const engine::JavaCall& call : host.getBridgeLog()) {
            calls += call.methodName == "exit" ? 1 : 0;
        }
        return calls;
    }

    // Holds a reference because cancelling takes the dialog off the scene, and the test still asks
    // for its parent afterwards. The two pointers below are plain and rely on the dialog staying
    // alive.
    engine::RefPtr<CloseGameUI> dialog;
    PlaneUpgradeBGLayer* frame = nullptr;
    engine::Label* question = nullptr;
};

TEST_F(CloseGameUITest, OpeningAsksTheQuestionInATwoButtonFrameAndSetsTheFlag) {
    EXPECT_TRUE(UIScene::getInstance()->exitDialogOpen);
    EXPECT_EQ(frame->delegate, static_cast<PlaneEventDelegate*>(dialog.get()));
    EXPECT_EQ(frame->getLocalZOrder(), 0);
    EXPECT_NE(frame->leftButtonMenu, nullptr);
    EXPECT_NE(frame->rightButtonMenu, nullptr);
    EXPECT_EQ(frame->bigButtonMenu, nullptr);
    EXPECT_EQ(frame->closeMenu, nullptr);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getString(), MyUtil::getChineseByKey("sgz,sfzdytcyx?"));
    EXPECT_EQ(question->getSystemFontName(), "Arial");
    EXPECT_FLOAT_EQ(question->getSystemFontSize(), 18);
    EXPECT_EQ(question->getPosition(), Vec2(visibleSize().width / 2, visibleSize().height / 2));
}

TEST_F(CloseGameUITest, LeftButtonCancelsClosingTheDialogAndClearingTheFlag) {
    tapButton(frame->leftButtonMenu);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FALSE(UIScene::getInstance()->exitDialogOpen);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sounds/ui_close.mp3"});
    EXPECT_EQ(exitCalls(), 0);
}

TEST_F(CloseGameUITest, RightButtonAsksTheJavaSideToQuitAndLeavesTheDialogUp) {
    tapButton(frame->rightButtonMenu);
    EXPECT_EQ(exitCalls(), 1);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sounds/ui_open.mp3"});
    // Nothing quits inside the test, so the dialog is expected to stay on the scene with its flag
    // set.
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_TRUE(UIScene::getInstance()->exitDialogOpen);
}

}  // namespace
