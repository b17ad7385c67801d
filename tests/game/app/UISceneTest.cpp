/*
 * Runs UIScene on the test host and checks its online gift countdown, its start page and the gold
 * figures on the layers open above it. A tick each second lowers the countdown; the tick that
 * finds it at zero badges the gift button and unschedules itself. The start page is created once
 * and then shown again with new flags. The gold tests hang real layers into the scene tree and
 * change the gold through MyUtil::addUserGold(), which redraws them only after markLaunched().
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"
#include "game/data/MyUtil.h"
#include "game/hangar/PlaneUpgradeLayer.h"
#include "game/menu/AchievementLayer.h"
#include "game/menu/FirstShowLayer.h"
#include "game/menu/ShopLayer.h"
#include "game/menu/ShouYeLayer.h"
#include "game/rewards/ShowLotteryLayer.h"

namespace {

class UISceneTest : public SceneFixture {
  protected:
    engine::Node* giftButton() const {
        return host.find({UIScene::kTitleTag, FirstShowLayer::kBackdropTag, "libao"},
                         UIScene::getInstance());
    }
    // Also false when there is no button, which is why the first test asserts the button before
    // relying on this.
    bool giftBadged() const {
        engine::Node* button = giftButton();
        return button != nullptr && button->getChildByName("tip") != nullptr;
    }
    static bool ticking() {
        return UIScene::getInstance()->isScheduled(schedule_selector(UIScene::updateTime));
    }
    // Reads slot 1 alone, so a test that moves the index to another slot has to read that slot
    // itself.
    static long long countdown() { return MyUtil::getUserInfoByType(USER_ONLINE_GIFT, 1); }
};

TEST_F(UISceneTest, HundredTwentyTicksRunTheGiftOutAndBadgeTheButton) {
    runScene(true);
    ASSERT_TRUE(ticking());
    ASSERT_NE(giftButton(), nullptr);
    EXPECT_FALSE(giftBadged());

    // Waits for the first tick so that the frame count starts exactly on one. From 119 down to 0
    // there are then 119 ticks of 60 frames, 7140 in all, within the limit of 7200.
    ASSERT_TRUE(host.stepUntil([] { return countdown() == 119; }, 120));
    const uint64_t firstTick = host.getFrame();
    ASSERT_TRUE(host.stepUntil([] { return countdown() == 0; }, 120 * 60));
    EXPECT_EQ(host.getFrame() - firstTick, 119u * 60u);
    // Reaching zero does not badge yet. The zero is already saved, and the next tick, 60 frames
    // on, sets the badge and stops the timer.
    EXPECT_FALSE(giftBadged());
    EXPECT_TRUE(ticking());
    EXPECT_EQ(readSave("tb_user_info.json"), "{\"online_gift1\":0}");

    host.step(59);
    EXPECT_FALSE(giftBadged());
    host.step(1);
    EXPECT_TRUE(giftBadged());
    EXPECT_FALSE(ticking());
    // Five more seconds would add further badges if the timer were still alive.
    host.advance(5.0);
    int badges = 0;
    for (const engine::Node* child : giftButton()->getChildren()) {
        badges += child->getName() == "tip" ? 1 : 0;
    }
    EXPECT_EQ(badges, 1);
}

TEST_F(UISceneTest, CountdownAtZeroStartsNoTickUntilReopened) {
    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, 0, 1);
    runScene(false);
    EXPECT_FALSE(ticking());

    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, 3, 1);
    UIScene::getInstance()->openTimeSch();
    // The first tick comes within half a second, so 2.5 seconds hold three: 3 to 2, 2 to 1, 1 to
    // 0. The fourth, in the next second, finds zero and stops the timer.
    host.advance(2.5);
    EXPECT_EQ(countdown(), 0);
    EXPECT_TRUE(ticking());
    host.advance(1.0);
    EXPECT_FALSE(ticking());
}

// A countdown below zero (a damaged profile) is no gift to claim: it neither counts nor badges.
TEST_F(UISceneTest, NegativeCountdownIsLeftAloneAndTheTickGoesOn) {
    MyUtil::saveUserInfoByType(USER_ONLINE_INDEX, 2, 0);
    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, -5, 2);
    runScene(true);
    host.advance(3.5);
    EXPECT_TRUE(ticking());
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ONLINE_GIFT, 2), -5);
    EXPECT_FALSE(giftBadged());
}

TEST_F(UISceneTest, TickWithoutTitleScreenStopsQuietly) {
    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, 1, 1);
    runScene(false);
    // One tick takes 1 to 0. The next finds zero with no title screen to badge and must still
    // unschedule itself.
    host.advance(2.5);
    EXPECT_FALSE(ticking());
    EXPECT_EQ(countdown(), 0);
}

TEST_F(UISceneTest, StartPageIsReusedWithTheNewEndlessFlag) {
    UIScene* scene = runScene(true);
    scene->initNormalLayer(false, 0);
    auto* page = dynamic_cast<ShouYeLayer*>(scene->getChildByTag(UIScene::kStartPageTag));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getLocalZOrder(), UIScene::kStartPageZOrder);
    // Listener and visibility are switched off by hand so that the second call has to restore both
    // on the reused page.
    page->setkeyBoardListen(false);
    page->setVisible(false);

    scene->initNormalLayer(false, 1);
    // Counted by hand because a lookup by tag returns a single child and would not reveal a second
    // page.
    int pages = 0;
    for (const engine::Node* child : scene->getChildren()) {
        pages += child->getTag() == UIScene::kStartPageTag ? 1 : 0;
    }
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(scene->getChildByTag(UIScene::kStartPageTag), page);
    EXPECT_EQ(page->endlessEntry, 1);
    EXPECT_TRUE(page->isVisible());
    EXPECT_NE(page->keyListener, nullptr);

    page->setVisible(false);
    scene->initStageChoose(true);
    EXPECT_EQ(page->endlessEntry, 0);
    EXPECT_TRUE(page->isVisible());
}

TEST_F(UISceneTest, StageChooseCreatesThePageInMapMode) {
    UIScene* scene = runScene(false);
    // No page exists yet, so this call has to create it instead of reusing one.
    scene->initStageChoose(false);
    auto* page = dynamic_cast<ShouYeLayer*>(scene->getChildByTag(UIScene::kStartPageTag));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->homeShown);
    EXPECT_EQ(page->endlessEntry, 0);
}

class GoldDisplayTest : public UISceneTest {
  protected:
    void SetUp() override {
        UISceneTest::SetUp();
        // Paid before any layer exists, so that each one first draws 2000.
        ASSERT_TRUE(MyUtil::addUserGold(2000));
        scene = runScene(true);
        title = scene->getChildByTag(UIScene::kTitleTag);
        upgrade = PlaneUpgradeLayer::createScene();
        title->addChild(upgrade, 500, "zjsj");
        upgradeShop = new ShopLayer();
        upgradeShop->init();
        // Name and parent both matter: a shop named "shangcheng" is redrawn under the upgrade
        // layer, but the one of the same name under the start page is not.
        upgrade->addChild(upgradeShop, 500, "shangcheng");
        // Gives up the reference from new; the parent now keeps the layer alive, and the raw
        // pointer is good as long as the tree stands.
        upgradeShop->release();
        scene->initNormalLayer(false, 0);
        page = dynamic_cast<ShouYeLayer*>(scene->getChildByTag(UIScene::kStartPageTag));
        pageShop = new ShopLayer();
        pageShop->init();
        page->addChild(pageShop, 500, "shangcheng");
        pageShop->release();
        lottery = new ShowLotteryLayer();
        lottery->init();
        page->addChild(lottery, 500, "cj");
        lottery->release();
    }

    int goldSpent() const {
        for (const AchievementModel& record : MyUtil::getAchievementVector2()) {
            if (record.type == 3) {
                return record.num;
            }
        }
        // No record of type 3 gives -1, which cannot be mistaken for a record that counts 0.
        return -1;
    }

    UIScene* scene = nullptr;
    engine::Node* title = nullptr;
    PlaneUpgradeLayer* upgrade = nullptr;
    ShopLayer* upgradeShop = nullptr;
    ShopLayer* pageShop = nullptr;
    ShowLotteryLayer* lottery = nullptr;
    ShouYeLayer* page = nullptr;
};

TEST_F(GoldDisplayTest, SpendingRedrawsEveryOpenFigureAndCountsTheAchievement) {
    ASSERT_EQ(digitFrames(upgrade->goldNode), "num2_2.png num2_0.png num2_0.png num2_0.png");
    markLaunched();
    // 2000 - 950 = 1050, drawn as one frame per digit.
    ASSERT_TRUE(MyUtil::addUserGold(-950));

    const std::string shown = "num2_1.png num2_0.png num2_5.png num2_0.png";
    EXPECT_EQ(digitFrames(upgrade->goldNode), shown);
    EXPECT_EQ(digitFrames(upgradeShop->goldDigits), shown);
    EXPECT_EQ(digitFrames(page->goldDigits), shown);
    EXPECT_EQ(digitFrames(lottery->goldNode), shown);
    // A shop under the start page is not one of the figures the scene knows.
    EXPECT_EQ(digitFrames(pageShop->goldDigits), "num2_2.png num2_0.png num2_0.png num2_0.png");
    EXPECT_EQ(goldSpent(), 950);
}

TEST_F(GoldDisplayTest, EarningRedrawsWithoutCountingAndFirstLaunchRedrawsNothing) {
    // The gold is now 2005, yet the figure stays at 2000 because the game has not been marked as
    // launched.
    ASSERT_TRUE(MyUtil::addUserGold(5));
    EXPECT_EQ(digitFrames(page->goldDigits), "num2_2.png num2_0.png num2_0.png num2_0.png");

    markLaunched();
    // Spending the whole 2005 leaves a single zero digit, not an empty figure. The 40 earned next
    // are drawn but do not add to the amount spent.
    ASSERT_TRUE(MyUtil::addUserGold(-2005));
    EXPECT_EQ(digitFrames(page->goldDigits), "num2_0.png");
    EXPECT_EQ(digitFrames(upgrade->goldNode), "num2_0.png");
    ASSERT_TRUE(MyUtil::addUserGold(40));
    EXPECT_EQ(digitFrames(page->goldDigits), "num2_4.png num2_0.png");
    EXPECT_EQ(goldSpent(), 2005);
}

}  // namespace
