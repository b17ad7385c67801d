/*
 * Opens the start page directly, without the title screen, in its home and stage map models, and
 * checks what each view builds. openPage creates the page, adds it to a running scene and steps
 * one frame; the tests then read the page's fields and children, or send key releases through the
 * host. Guides are left pending unless a test finishes them, which decides whether the back key
 * has an effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/services/SettingsStore.h"
#include "game/app/SceneFixture.h"
#include "game/data/MyUtil.h"
#include "game/menu/CloseGameUI.h"
#include "game/menu/ShouYeLayer.h"

namespace {

using engine::EventKeyboard;

class StartPageTest : public SceneFixture {
  protected:
    // Creation may give null; the page is then not added and null is returned, so callers check
    // the result first.
    ShouYeLayer* openPage(CreateModel model, int endless) {
        UIScene* scene = runScene(false);
        ShouYeLayer* page = ShouYeLayer::createWithModel(model, false, endless);
        if (page != nullptr) {
            scene->addChild(page, UIScene::kStartPageZOrder, UIScene::kStartPageTag);
        }
        host.step();
        return page;
    }
};

TEST_F(StartPageTest, HomeViewHoldsItsBottomItemsAndListens) {
    ShouYeLayer* page = openPage(CREATE_MODEL_HOME, 1);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->homeShown);
    EXPECT_EQ(page->endlessEntry, 1);
    ASSERT_NE(page->bottomMenu, nullptr);
    EXPECT_NE(page->bottomMenu->getChildByTag(ShouYeLayer::kHomeItemTag), nullptr);
    EXPECT_NE(page->bottomMenu->getChildByTag(ShouYeLayer::kStartItemTag), nullptr);
    EXPECT_EQ(page->bottomItems.size(), 2u);
    EXPECT_NE(page->keyListener, nullptr);
    ASSERT_NE(page->goldDigits, nullptr);
    // A balance of zero is drawn as one digit, not as an empty figure.
    EXPECT_EQ(digitFrames(page->goldDigits), "num2_0.png");
}

TEST_F(StartPageTest, StageMapViewHasNoBottomMenu) {
    ShouYeLayer* page = openPage(CREATE_MODEL_STAGE_MAP, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->homeShown);
    // The views differ in the bottom menu; the key listener and the gold figure belong to both.
    EXPECT_EQ(page->bottomMenu, nullptr);
    EXPECT_NE(page->keyListener, nullptr);
    EXPECT_NE(page->goldDigits, nullptr);
}

TEST_F(StartPageTest, GoldFigureDrawsEachDigit) {
    ShouYeLayer* page = openPage(CREATE_MODEL_HOME, 0);
    // The figure is redrawn by an explicit call after the balance changes. 1050 must give four
    // sprites, with both zeros kept.
    ASSERT_TRUE(MyUtil::addUserGold(1050));
    page->updateGoldSprite();
    EXPECT_EQ(digitFrames(page->goldDigits), "num2_1.png num2_0.png num2_5.png num2_0.png");
    // Digits stand end to end: x adds up the widths so far, so each digit must start where the one
    // before it ends.
    float x = 0;
    for (const engine::Node* digit : page->goldDigits->getChildren()) {
        EXPECT_FLOAT_EQ(digit->getPositionX(), x);
        x += digit->getContentSize().width;
    }
}

TEST_F(StartPageTest, NameShowsTheStoredNicknameOrTheDefault) {
    ShouYeLayer* page = openPage(CREATE_MODEL_HOME, 0);
    // No nickname is stored here, so the default text is expected. A missing child and a child of
    // another type both end as null in the cast.
    const auto* name = dynamic_cast<const engine::Label*>(page->getChildByTag(123));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), MyUtil::getChineseByKey("dic10090"));
    EXPECT_EQ(name->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(StartPageTest, KeyListenerSwitchesOnAndOff) {
    // With a guide pending the back key would do nothing, as the last test shows.
    finishGuides();
    ShouYeLayer* page = openPage(CREATE_MODEL_HOME, 0);
    // The page listens from its opening, so this switches on a listener that is already there; one
    // release must still give one dialog.
    page->setkeyBoardListen(true);
    host.keyRelease(EventKeyboard::KeyCode::KEY_BACK);
    int dialogs = 0;
    for (const engine::Node* child : page->getChildren()) {
        dialogs += dynamic_cast<const CloseGameUI*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(dialogs, 1);

    page->setkeyBoardListen(false);
    EXPECT_EQ(page->keyListener, nullptr);
    // The flag is cleared by hand because it blocks a second dialog by itself. With it still set,
    // the unchanged count would not prove that the listener is gone. The first dialog stays on the
    // page, hence 1 and not 0.
    UIScene::getInstance()->exitDialogOpen = false;
    host.keyRelease(EventKeyboard::KeyCode::KEY_BACK);
    dialogs = 0;
    for (const engine::Node* child : page->getChildren()) {
        dialogs += dynamic_cast<const CloseGameUI*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(dialogs, 1);
}

TEST_F(StartPageTest, BackKeyWhileAGuideIsPendingDoesNothing) {
    ShouYeLayer* page = openPage(CREATE_MODEL_HOME, 0);
    host.keyRelease(EventKeyboard::KeyCode::KEY_BACK);
    for (const engine::Node* child : page->getChildren()) {
        EXPECT_EQ(dynamic_cast<const CloseGameUI*>(child), nullptr);
    }
}

}  // namespace
