/*
 * Runs the title screen inside the real scene and checks its contents, its handover to the start
 * page and back, its exit dialog, its achievement badge and hint, and the daily sign-in rules.
 * Buttons are worked by passing their nodes to the title's callbacks, and keys are released
 * through the host. Much of the state lives in the settings store and is read when the title
 * opens, so tests write it before openTitle. The sign-in rules are static functions over that
 * store and are tested with no title at all.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/scene/Menu.h"
#include "engine/services/SettingsStore.h"
#include "game/app/PlaneEventCode.h"
#include "game/app/SceneFixture.h"
#include "game/battle/runtime/Tools.h"
#include "game/data/MyUtil.h"
#include "game/hangar/PlaneDisplayLayer.h"
#include "game/menu/CloseGameUI.h"
#include "game/menu/FirstShowLayer.h"
#include "game/menu/ShouYeLayer.h"
#include "game/rewards/ChargingLayer.h"

namespace {

using engine::EventKeyboard;

class TitleScreenTest : public SceneFixture {
  protected:
    // The scene builds the title itself; the result is null if nothing of that type sits under the
    // title tag.
    FirstShowLayer* openTitle() {
        UIScene* scene = runScene(true);
        return dynamic_cast<FirstShowLayer*>(scene->getChildByTag(UIScene::kTitleTag));
    }
    static engine::SettingsStore* settings() { return engine::SettingsStore::getInstance(); }
    // A count instead of a yes or no, so that a second dialog on top of the first is noticed.
    int exitDialogs(const engine::Node* parent) const {
        int dialogs = 0;
        for (const engine::Node* child : parent->getChildren()) {
            dialogs += dynamic_cast<const CloseGameUI*>(child) != nullptr ? 1 : 0;
        }
        return dialogs;
    }
};

TEST_F(TitleScreenTest, OpensWithItsMenuSideButtonsAndShowcase) {
    FirstShowLayer* title = openTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getLocalZOrder(), 1);
    engine::Node* backdrop = title->getChildByTag(FirstShowLayer::kBackdropTag);
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(title->mainMenu, nullptr);
    // The menu and the side buttons hang on the backdrop, not on the title, so lookups below go
    // through it.
    EXPECT_EQ(title->mainMenu->getParent(), backdrop);
    ASSERT_NE(title->mainMenu->getChildByName("kaishi"), nullptr);
    ASSERT_NE(title->mainMenu->getChildByName("sjfeiji"), nullptr);
    EXPECT_EQ(title->mainMenu->getChildren().size(), 4u);
    engine::Node* gifts = backdrop->getChildByName("libao");
    ASSERT_NE(gifts, nullptr);
    EXPECT_EQ(gifts->getTag(), 2);
    ASSERT_NE(backdrop->getChildByName("chengjiu"), nullptr);
    EXPECT_NE(backdrop->getChildByName("chengjiu")->getChildByName("tip"), nullptr);
    EXPECT_NE(title->keyListener, nullptr);

    // Expected planes by showcase key, not in numeric order: key 3 holds 101. The previews start
    // hidden, fully transparent and without a parent.
    const int planes[] = {100, 102, 103, 101};
    ASSERT_EQ(title->planeShowcase.size(), 4u);
    for (int key = 0; key < 4; ++key) {
        auto* preview = dynamic_cast<PlaneDisplayLayer*>(title->planeShowcase.at(key));
        ASSERT_NE(preview, nullptr) << key;
        EXPECT_EQ(preview->getM_NUM(), planes[key]);
        EXPECT_FALSE(preview->isVisible());
        EXPECT_EQ(preview->getOpacity(), 0);
        EXPECT_EQ(preview->getParent(), nullptr);
    }
}

TEST_F(TitleScreenTest, ShowcaseSurvivesTheFrameItWasBuiltIn) {
    FirstShowLayer* title = openTitle();
    host.step(3);
    // No parent holds the previews, so the showcase's own reference is what keeps them alive.
    // After three frames exactly that one must be left; with none, the map would point at freed
    // nodes.
    EXPECT_EQ(title->planeShowcase.at(2)->getReferenceCount(), 1u);
}

TEST_F(TitleScreenTest, IgnoresEveryCallbackOfTheInterface) {
    FirstShowLayer* title = openTitle();
    const std::string before = host.dumpTree(title);
    // The calls go through the interface, as from a dialog that knows its owner only as a
    // delegate. No frame runs between the two dumps, so animation cannot cause a difference.
    PlaneEventDelegate* owner = title;
    owner->closeAllLayer(title);
    owner->updateShow();
    owner->clickBigBtn();
    owner->clickLeftBtn();
    owner->clickRightBtn();
    owner->onResultValue(kSequenceFinished);
    owner->choosePlaneIndex(1);
    EXPECT_EQ(host.dumpTree(title), before);
    EXPECT_EQ(title->getParent(), UIScene::getInstance());
}

TEST_F(TitleScreenTest, ReadyOnlineGiftIsBadgedAtOpening) {
    // Stored before the title is opened, as that is when the badge is decided.
    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, 0, 1);
    FirstShowLayer* title = openTitle();
    EXPECT_NE(title->getChildByTag(FirstShowLayer::kBackdropTag)
                  ->getChildByName("libao")
                  ->getChildByName("tip"),
              nullptr);
}

TEST_F(TitleScreenTest, StartHandsOverToTheStartPage) {
    FirstShowLayer* title = openTitle();
    // The hidden title gives up its key listener, so the back key is left to the start page.
    title->callback1(title->mainMenu->getChildByName("kaishi"));
    auto* page =
        dynamic_cast<ShouYeLayer*>(UIScene::getInstance()->getChildByTag(UIScene::kStartPageTag));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->endlessEntry, 0);
    EXPECT_FALSE(title->isVisible());
    EXPECT_EQ(title->keyListener, nullptr);

    // The way home reverses this, but the start page is hidden and not removed, which the next
    // step relies on.
    page->callback1(page->bottomMenu->getChildByTag(ShouYeLayer::kHomeItemTag));
    EXPECT_TRUE(title->isVisible());
    EXPECT_NE(title->keyListener, nullptr);
    EXPECT_FALSE(page->isVisible());

    // The item with tag 1 must bring back the same page object, now with the endless entry set,
    // and not build a second one.
    title->callback1(title->mainMenu->getChildByTag(1));
    EXPECT_EQ(UIScene::getInstance()->getChildByTag(UIScene::kStartPageTag), page);
    EXPECT_EQ(page->endlessEntry, 1);
    EXPECT_TRUE(page->isVisible());
}

TEST_F(TitleScreenTest, BackKeyWaitsForTheGuides) {
    FirstShowLayer* title = openTitle();
    // No guide is finished here, so the release must be ignored.
    host.keyRelease(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(exitDialogs(title), 0);
}

TEST_F(TitleScreenTest, BackKeyOpensOneExitDialogUntilCancelled) {
    finishGuides();
    FirstShowLayer* title = openTitle();
    host.keyRelease(EventKeyboard::KeyCode::KEY_BACKSPACE);
    ASSERT_EQ(exitDialogs(title), 1);
    EXPECT_TRUE(UIScene::getInstance()->exitDialogOpen);
    // While exitDialogOpen is set, further key releases must not stack another dialog.
    host.keyRelease(EventKeyboard::KeyCode::KEY_BACK);
    host.keyRelease(EventKeyboard::KeyCode::KEY_TAB);
    EXPECT_EQ(exitDialogs(title), 1);

    CloseGameUI* dialog = nullptr;
    for (engine::Node* child : title->getChildren()) {
        if (auto* found = dynamic_cast<CloseGameUI*>(child)) {
            dialog = found;
        }
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 2000);
    // The right button leaves the dialog up. The left one cancels: it removes the dialog and
    // clears the flag, without which the last key release could not open a new one. The dialog
    // pointer is not used after that.
    dialog->clickRightBtn();
    EXPECT_EQ(exitDialogs(title), 1);
    dialog->clickLeftBtn();
    EXPECT_EQ(exitDialogs(title), 0);
    EXPECT_FALSE(UIScene::getInstance()->exitDialogOpen);
    host.keyRelease(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(exitDialogs(title), 1);
}

// lastDaysAgo is counted back from today, so the cases hold on any date; streak is the stored
// value before the call and expectedStreak the one after it.
struct SignInCase {
    const char* name;
    int lastDaysAgo;
    int streak;
    int expectedStreak;
};

// Readable in test names and failures.
void PrintTo(const SignInCase& c, std::ostream* out) {
    *out << c.name;
}

class SignInTest : public SceneFixture, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInTest, StreakFollowsTheDays) {
    const SignInCase& day = GetParam();
    const int today = Tools::getToday();
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    settings->setIntegerForKey("lastLoginDay", today - day.lastDaysAgo);
    settings->setIntegerForKey("lianxu", day.streak);
    // The streak is worked out from the stored day and then today is stored in its place, so a
    // second call on the same day changes nothing.
    FirstShowLayer::saveEveryDay();
    EXPECT_EQ(settings->getIntegerForKey("lianxu", 0), day.expectedStreak) << day.name;
    EXPECT_EQ(settings->getIntegerForKey("lastLoginDay", 0), today) << day.name;
}

// One day after the last sign-in 3 becomes 4, but 7 starts over at 1; a gap of two days also gives
// 1, and the same day keeps 5. The names become part of the test names, where the framework
// accepts letters, digits and underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Days, SignInTest,
    ::testing::Values(SignInCase{"Yesterday", 1, 3, 4}, SignInCase{"EighthDay", 1, 7, 1},
                      SignInCase{"TwoDaysAgo", 2, 5, 1}, SignInCase{"AgainToday", 0, 5, 5}),
    [](const ::testing::TestParamInfo<SignInCase>& info) { return std::string(info.param.name); });

TEST_F(TitleScreenTest, ClaimableAchievementBadgesAtOnceAndHintsOnce) {
    // Added before opening, so the badge is already right on the first look. The hint flag is
    // still true then, as the banner comes later.
    MyUtil::addAchievementValueByType(3, 5000);
    FirstShowLayer* title = openTitle();
    engine::Node* badge = host.find({FirstShowLayer::kBackdropTag, "chengjiu", "tip"}, title);
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(settings()->getBoolForKey("hintAch3", true));

    // Banners are told apart from the scene's other children by their z order.
    const auto banners = [] {
        int count = 0;
        for (const engine::Node* child : UIScene::getInstance()->getChildren()) {
            count += child->getLocalZOrder() == 100000 ? 1 : 0;
        }
        return count;
    };
    // Brackets the delay of the hint: none at 0.9 s, one at 1.1 s. Showing it clears the flag for
    // this achievement.
    host.advance(0.9);
    EXPECT_EQ(banners(), 0);
    host.advance(0.2);
    EXPECT_EQ(banners(), 1);
    EXPECT_FALSE(settings()->getBoolForKey("hintAch3", true));

    // The achievement is still claimable, but its flag is cleared, so waiting past the delay again
    // must add no banner.
    title->checkAchievementFinish();
    host.advance(1.2);
    EXPECT_EQ(banners(), 1);
}

TEST_F(TitleScreenTest, NothingClaimableHidesTheBadge) {
    FirstShowLayer* title = openTitle();
    engine::Node* badge = host.find({FirstShowLayer::kBackdropTag, "chengjiu", "tip"}, title);
    ASSERT_NE(badge, nullptr);
    // The badge is built in any case and hidden when nothing can be claimed, so its visibility is
    // tested and not its existence.
    EXPECT_FALSE(badge->isVisible());
}

// No control carries these tags, but a sender with them still gets its window.
TEST_F(TitleScreenTest, UnshownTagsOpenTheVipOfferAndTheServiceLayer) {
    FirstShowLayer* title = openTitle();
    // A bare node is enough, as the handlers choose by tag. Control buttons and menu items arrive
    // through different functions, so the same tag may mean different things in the two.
    auto* vipButton = engine::Node::create();
    vipButton->setTag(0);
    title->touchButtonUpInside(vipButton, engine::ControlButton::EventType::TOUCH_UP_INSIDE);
    ChargingLayer* offer = nullptr;
    for (engine::Node* child : title->getChildren()) {
        if (auto* found = dynamic_cast<ChargingLayer*>(child)) {
            offer = found;
        }
    }
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getId(), 9);
    EXPECT_EQ(offer->getLocalZOrder(), 500);

    auto* serviceItem = engine::Node::create();
    serviceItem->setTag(5);
    title->callback1(serviceItem);
    engine::Node* service = title->getChildByName("kefu");
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->getLocalZOrder(), 500);
    // The service layer opens with nothing in it.
    EXPECT_TRUE(service->getChildren().empty());
}

// pending[0] is step 1; due is the expected answer for a title opened in that state.
struct OpeningCase {
    const char* name;
    // Guide steps 1 to 5 still pending.
    bool pending[5];
    // Days since the last claim.
    int daysSinceClaim;
    bool due;
};

// Readable in test names and failures.
void PrintTo(const OpeningCase& c, std::ostream* out) {
    *out << c.name;
}

class DailyOpeningTest : public TitleScreenTest,
                         public ::testing::WithParamInterface<OpeningCase> {};

// Steps 4 and 5 are cleared by no screen, so the daily opening waits for steps 1 to 3 only.
TEST_P(DailyOpeningTest, OpensByItselfOnceTheFirstThreeGuideStepsAreDone) {
    const OpeningCase& sign = GetParam();
    // The flags are numbered from 1 and true means still pending. All five are written, so no case
    // leans on a default.
    for (int step = 0; step < 5; ++step) {
        settings()->setBoolForKey("isXinShou" + std::to_string(step + 1), sign.pending[step]);
    }
    settings()->setIntegerForKey("lastLoginDay", Tools::getToday() - sign.daysSinceClaim);
    EXPECT_EQ(FirstShowLayer::dailySignInDue(), sign.due) << sign.name;
    // Whether today is claimed depends on the stored day alone, so pending guides must not change
    // this answer.
    EXPECT_EQ(FirstShowLayer::signedInToday(), sign.daysSinceClaim <= 0) << sign.name;
}

// The second and fourth cases differ only in the day: one day since the claim is due, zero is not.
// The last two each leave one early step pending, 2 or 3, and that alone blocks the opening. These
// names may contain spaces because no name generator is given; they appear in the printed
// parameter instead.
INSTANTIATE_TEST_SUITE_P(
    Guides, DailyOpeningTest,
    ::testing::Values(
        OpeningCase{"first run", {true, true, true, true, true}, 1, false},
        OpeningCase{"steps 1 to 3 done", {false, false, false, true, true}, 1, true},
        OpeningCase{"every step done", {false, false, false, false, false}, 2, true},
        OpeningCase{"claimed today", {false, false, false, true, true}, 0, false},
        OpeningCase{"tutorial battle pending", {false, true, false, true, true}, 1, false},
        OpeningCase{"upgrade pending", {false, false, true, false, false}, 1, false}));

}  // namespace
