/*
 * Checks the dialog that precedes an endless run: the buff it holds, buying a new one with gold,
 * the start item count and the hand-over to the loading screen. The dialog is opened as a player
 * would reach it, through the start item's callback on the start page. The held buff lives in the
 * settings under "buffer" as well as in the dialog, and the tests compare the two. The buff table
 * is shared between tests, so a test that swaps it relies on the teardown to put it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/SceneFixture.h"
#include "game/app/StageLoading.h"
#include "game/data/EndlessBuff.h"
#include "game/data/MyUtil.h"
#include "game/data/UserDataType.h"
#include "game/menu/ShouYeLayer.h"
#include "game/menu/ShowEndlessSkyLayer.h"
#include "game/rewards/ChargingLayer.h"

namespace {

// The endless entry dialog, opened by the start page's start item in its endless entry, on the
// content's buff table (1 score, 2 attack, 3 rewards, 4, 5 and 8 trials of fighters 101, 102 and
// 103, 6 and 7 for VIPs, 9 to 12 star ranks).
class EndlessEntryTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        loadMenuArmatures();
        addFrame("fjfh24_1.png", 150, 80);
        addFrame("fjfh24_2.png", 150, 80);
        finishGuides();
        markLaunched();
    }

    void TearDown() override {
        // An empty copy means the table was never swapped. Otherwise it is restored before the
        // base teardown, because it still points at a buff that lived in the test body.
        if (!savedBuffs.empty()) {
            *MyUtil::getEndlessBuffList() = savedBuffs;
        }
        SceneFixture::TearDown();
    }

    // Builds the start page in its endless entry and calls the start item's callback with that
    // item as sender. The page is kept in the fixture, since some offers appear on it. Returns
    // null when no such dialog came up.
    ShowEndlessSkyLayer* open() {
        UIScene* scene = runScene(true);
        page = ShouYeLayer::createWithModel(CREATE_MODEL_HOME, false, 1);
        scene->addChild(page, UIScene::kStartPageZOrder, UIScene::kStartPageTag);
        host.step();
        page->callback1(page->bottomMenu->getChildByTag(ShouYeLayer::kStartItemTag));
        return dynamic_cast<ShowEndlessSkyLayer*>(
            page->getChildByTag(ShouYeLayer::kEndlessDialogTag));
    }

    // Buttons sit in menus inside the item rows, so the search goes row, menu, tag, and passes
    // over menus without that tag. Callers use the result unchecked.
    static engine::MenuItem* button(ShowEndlessSkyLayer* dialog, int tag) {
        for (engine::Sprite* row : dialog->itemRows) {
            for (engine::Node* part : row->getChildren()) {
                if (auto* menu = dynamic_cast<engine::Menu*>(part)) {
                    if (auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag))) {
                        return item;
                    }
                }
            }
        }
        return nullptr;
    }

    static void setGold(long long gold) {
        // Gold can only be added here, so the difference is passed: going from 800 to 499 adds
        // -301. A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(MyUtil::addUserGold(static_cast<int>(gold - MyUtil::getUserGold())));
    }

    // Looks at direct children only, so the parent given matters: the gold pack opens on the start
    // page, the item pack on the dialog.
    static ChargingLayer* offer(engine::Node* parent) {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* dialog = dynamic_cast<ChargingLayer*>(child)) {
                return dialog;
            }
        }
        return nullptr;
    }

    static int storedBuff() {
        // The default of -1 tells a buff that was never stored from a stored 0.
        return engine::SettingsStore::getInstance()->getIntegerForKey("buffer", -1);
    }

    // Keeps only these buffs in the table until the test ends.
    void onlyBuffs(const std::vector<EndlessBuff*>& buffs) {
        // The table holds plain pointers, so the buffs passed in must outlive their use by the
        // dialog. Call this once per test: a second call would save the swapped table as the
        // original.
        savedBuffs = *MyUtil::getEndlessBuffList();
        *MyUtil::getEndlessBuffList() = buffs;
    }

    ShouYeLayer* page = nullptr;
    std::vector<EndlessBuff*> savedBuffs;
};

TEST_F(EndlessEntryTest, TheStartPageOpensItWithoutABuffOrWithTheStoredOne) {
    ShowEndlessSkyLayer* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 600);
    EXPECT_EQ(dialog->buffId, 0);
    EXPECT_FALSE(dialog->buffIcon->isVisible());
    EXPECT_EQ(dialog->buffLabel->getString(), "");
    EXPECT_TRUE(dialog->topRows.empty());
    // Closing takes the dialog off the page at once, with no frame in between.
    dialog->closeAllLayer(nullptr);
    EXPECT_EQ(page->getChildByTag(ShouYeLayer::kEndlessDialogTag), nullptr);

    // The page stays the same and only the setting changes, so this shows that the buff is read
    // when the dialog opens, not when the page is built.
    engine::SettingsStore::getInstance()->setIntegerForKey("buffer", 6);
    page->callback1(page->bottomMenu->getChildByTag(ShouYeLayer::kStartItemTag));
    dialog =
        dynamic_cast<ShowEndlessSkyLayer*>(page->getChildByTag(ShouYeLayer::kEndlessDialogTag));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->buffId, 6);
    EXPECT_TRUE(dialog->buffIcon->isVisible());
    EXPECT_EQ(dialog->buffLabel->getString(), MyUtil::getEndlessBuffById(6)->info);
    EXPECT_EQ(dialog->buffLabel->getColor(), engine::Color3B(255, 255, 0));
}

TEST_F(EndlessEntryTest, AStaleStoredBuffIdHoldsNoBuff) {
    // The table's ids end at 12, so 99 finds no buff and the dialog falls back to 0 instead of
    // holding an id with no entry.
    engine::SettingsStore::getInstance()->setIntegerForKey("buffer", 99);
    ShowEndlessSkyLayer* dialog = open();
    EXPECT_EQ(dialog->buffId, 0);
    EXPECT_FALSE(dialog->buffIcon->isVisible());
}

TEST_F(EndlessEntryTest, FiveHundredGoldBuysABuffAndLessOffersTheGoldPack) {
    ShowEndlessSkyLayer* dialog = open();
    // One gold short of the price: nothing is paid, drawn or stored, and the gold pack is offered
    // instead.
    setGold(499);
    button(dialog, ShowEndlessSkyLayer::kBuffButtonTag)->activate();
    EXPECT_EQ(MyUtil::getUserGold(), 499);
    EXPECT_EQ(dialog->buffId, 0);
    EXPECT_EQ(storedBuff(), -1);
    ChargingLayer* topUp = offer(page);
    ASSERT_NE(topUp, nullptr);
    EXPECT_EQ(topUp->getId(), 1);
    // The tip is looked for by its text, one level below the scene's children, as it has no tag to
    // go by here.
    bool tipped = false;
    for (engine::Node* child : UIScene::getInstance()->getChildren()) {
        for (engine::Node* part : child->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(part);
            tipped = tipped || (label != nullptr &&
                                label->getString() == MyUtil::getChineseByKey("zuanshitips"));
        }
    }
    EXPECT_TRUE(tipped);

    // Exactly the price is enough and leaves 0.
    setGold(500);
    button(dialog, ShowEndlessSkyLayer::kBuffButtonTag)->activate();
    EXPECT_EQ(MyUtil::getUserGold(), 0);
    // The draw is random, so the test asks for some buff and then checks that dialog, setting and
    // label agree on it.
    EXPECT_NE(dialog->buffId, 0);
    EXPECT_EQ(storedBuff(), dialog->buffId);
    EXPECT_TRUE(dialog->buffIcon->isVisible());
    EXPECT_EQ(dialog->buffLabel->getString(), MyUtil::getEndlessBuffById(dialog->buffId)->info);
}

TEST_F(EndlessEntryTest, ADrawNeverGivesVipBuffsToOthersNorATrialOfAnOwnedFighter) {
    // Of the three trial fighters, 101 and 102 are owned, which leaves 103 as the one trial that
    // may come up.
    ownOnly({100, 101, 102});
    ShowEndlessSkyLayer* dialog = open();
    // One draw would prove little about a random choice; 300 make a buff that should be left out
    // likely to show up.
    for (int draw = 0; draw < 300; ++draw) {
        ASSERT_TRUE(dialog->refreshBuff());
        const EndlessBuff* buff = MyUtil::getEndlessBuffById(dialog->buffId);
        ASSERT_NE(buff, nullptr);
        EXPECT_NE(buff->type, 6);
        EXPECT_NE(buff->type, 7);
        // For type 5, num is the id of the fighter on trial.
        if (buff->type == 5) {
            EXPECT_EQ(buff->num, 103);
        }
    }
}

TEST_F(EndlessEntryTest, WithNoBuffToDrawTheGoldIsKept) {
    // A type 6 buff is for VIPs, so this player has nothing to draw from. It is declared before
    // the dialog because the table keeps its address.
    EndlessBuff vipOnly{1, 6, 50, "VIP only"};
    onlyBuffs({&vipOnly});
    ShowEndlessSkyLayer* dialog = open();
    // 800 is more than the price, so a refusal cannot be about money. The gold must stay and no
    // pack may be offered, which means that paying depends on a draw that worked.
    setGold(800);
    button(dialog, ShowEndlessSkyLayer::kBuffButtonTag)->activate();
    EXPECT_EQ(MyUtil::getUserGold(), 800);
    EXPECT_EQ(dialog->buffId, 0);
    EXPECT_EQ(offer(page), nullptr);
}

TEST_F(EndlessEntryTest, StartItemsShowTheirCountAndTheirButtonOpensTheItemPack) {
    struct Case {
        int items;
        std::string frames;
    };
    // Digits are created from the units upwards, so 12 gives the 2 first, and 0 still gives one
    // digit.
    for (const Case& c : {Case{0, "num4_0.png"}, Case{12, "num4_2.png num4_1.png"}}) {
        MyUtil::saveUserInfoByType(USER_ENDLESS_START_NUM, c.items, 0);
        engine::Node* digits = ShowEndlessSkyLayer::getSpriteByNum(c.items);
        EXPECT_EQ(digitFrames(digits), c.frames);
        // The last digit ends at the count's position.
        EXPECT_LE(digits->getChildren().back()->getPositionX(), 0);
    }
    ShowEndlessSkyLayer* dialog = open();
    button(dialog, ShowEndlessSkyLayer::kItemsButtonTag)->activate();
    // This pack hangs on the dialog, not on the page, and has id 6 where the gold pack has 1.
    ChargingLayer* items = offer(dialog);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->getId(), 6);
}

// The run takes the buff once it is built (a run that cannot be built keeps it held).
TEST_F(EndlessEntryTest, StartingHandsTheHeldBuffToTheLoadingScreen) {
    engine::SettingsStore::getInstance()->setIntegerForKey("buffer", 2);
    ShowEndlessSkyLayer* dialog = open();
    dialog->clickBigBtn();
    // Starting does not clear the setting yet; the loading screen gets the id as its parameter
    // while the stored one remains.
    EXPECT_EQ(storedBuff(), 2);
    auto* loading =
        dynamic_cast<StageLoading*>(UIScene::getInstance()->getChildByTag(UIScene::kLoadingTag));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLocalZOrder(), 50);
    EXPECT_EQ(loading->mode, StageLoading::kEndlessMode);
    EXPECT_EQ(loading->param, 2);
}

}  // namespace
