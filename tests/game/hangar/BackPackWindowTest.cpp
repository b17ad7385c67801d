/*
 * Plays through selling from the backpack: entering sell mode, ticking rows on several tabs,
 * confirming or cancelling, and closing. Ticks live on the bag's models, not on the rows, so they
 * survive a change of tab and add up to one total. The tests compare the bag in memory, the gold,
 * the tips and the buttons after each path, and for a full sale also the saved file and the order
 * of writes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/resources/DurableFile.h"
#include "engine/resources/FileUtils.h"
#include "game/data/MyUtil.h"
#include "game/hangar/BackPackFixture.h"

namespace {

class BackPackWindowTest : public BackPackFixture {
  protected:
    // The listener is global and may hold a reference to a test's local list. It is dropped here,
    // even after a test that stopped early, before the base teardown can cause another write.
    void TearDown() override {
        engine::DurableFile::setWriteListener(nullptr);
        BackPackFixture::TearDown();
    }

    // Ticks the rows of these indices on the tab.
    void tickOnTab(int tab, const std::vector<long>& indices) {
        // Needs sell mode, since hidden check boxes take no tap. The indices count rows within the
        // tab, not bag entries, and the row snapshot stays usable because ticking does not replace
        // the cells.
        tapTab(tab);
        const std::vector<BackPachCell*> shown = rows();
        for (const long index : indices) {
            tick(shown.at(static_cast<size_t>(index)));
        }
    }

    // Both the window's sell button and the dialog's confirm button are the right one of their
    // frame. At least one ticked item must be worth gold, or no dialog opens and the assertion
    // fails.
    void confirmSale() {
        tapButton(window->frame->rightButtonMenu);
        TextInfo* dialog = confirmation();
        ASSERT_NE(dialog, nullptr);
        tapButton(dialogFrame(dialog)->rightButtonMenu);
    }
};

TEST_F(BackPackWindowTest, SaleSumsTheTicksOfEveryTabSavesTheBagFirstAndStaysInSellMode) {
    writeBag({{100, 2}, {1000, 1}, {1002, 4}, {101, 1}});
    ASSERT_NE(openWindow(), nullptr);
    const long long goldBefore = MyUtil::getUserGold();
    EXPECT_EQ(buttonsShown(), "big");
    EXPECT_EQ(totalShown(), "");

    tapButton(window->frame->bigButtonMenu);
    EXPECT_EQ(buttonsShown(), "sides");
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_TRUE(rows()[0]->checkBox->isVisible());
    tick(rows()[0]);
    // Two falcon souls at 50 each. A tick sells the whole stack, not one piece.
    EXPECT_EQ(totalShown(), "100");
    // A whole stack of the alloy plate, 30 x 4, on another tab.
    tickOnTab(1, {0});
    EXPECT_EQ(totalShown(), "220");

    std::vector<std::string> written;
    // Set only now, so that the list begins with the sale's own writes. The path is cut after its
    // last slash, leaving just the file name.
    engine::DurableFile::setWriteListener(
        [&written](const std::string& path, const std::string&, const char*) {
            written.push_back(path.substr(path.find_last_of('/') + 1));
        });
    confirmSale();

    EXPECT_EQ(MyUtil::getUserGold(), goldBefore + 220);
    EXPECT_EQ(bagNow(), (std::vector<std::pair<int, int>>{{1000, 1}, {101, 1}}));
    EXPECT_EQ(readSave("tb_item.json"), R"([{"pid":1000,"number":1},{"pid":101,"number":1}])");
    ASSERT_GE(written.size(), 2u);
    // With the bag saved before the gold, a stop between the two writes cannot leave the player
    // paid with the sold items still in the saved bag.
    EXPECT_EQ(written[0], "tb_item.json");
    EXPECT_EQ(written[1], "tb_user_info.json");
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"Sold for 220 gold"});
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_EQ(buttonsShown(), "sides");
    EXPECT_EQ(totalShown(), "");
    // The current tab read again: the plates are gone, the table is empty.
    EXPECT_EQ(table()->currentType, 4);
    EXPECT_TRUE(rows().empty());
    tapTab(0);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0]->name, "Hornet star soul");
    // The other tab keeps its check boxes because a sale does not leave sell mode.
    EXPECT_TRUE(rows()[0]->checkBox->isVisible());
    EXPECT_FALSE(rows()[0]->selected);
}

TEST_F(BackPackWindowTest, AnEmptyBagOnlyTellsSo) {
    writeBag({});
    ASSERT_NE(openWindow(), nullptr);
    tapButton(window->frame->bigButtonMenu);
    // The tap still plays its sound, but the window stays out of sell mode.
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"The bag is empty: nothing to sell!"});
    EXPECT_EQ(buttonsShown(), "big");
    EXPECT_FALSE(table()->showCheckBoxes);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sounds/ui_open.mp3"});
}

TEST_F(BackPackWindowTest, SellingNothingWorthGoldAsksForAChoice) {
    writeBag({{1000, 3}, {100, 1}});
    ASSERT_NE(openWindow(), nullptr);
    tapButton(window->frame->bigButtonMenu);
    // Nothing ticked, then only an item that sells for nothing.
    MyUtil::getPackageModelById(100, 2)->price = 0;
    // The first tap has no tick at all. The second has one, but its price of 0 keeps the total at
    // 0, which counts as no choice.
    tapButton(window->frame->rightButtonMenu);
    tick(rows().at(0));
    EXPECT_EQ(totalShown(), "");
    tapButton(window->frame->rightButtonMenu);

    EXPECT_EQ(tipTexts(),
              (std::vector<std::string>{"Choose the items to sell", "Choose the items to sell"}));
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_EQ(bagNow(), (std::vector<std::pair<int, int>>{{1000, 3}, {100, 1}}));
}

TEST_F(BackPackWindowTest, LeavingSellModeClearsTheTicksOfEveryTab) {
    writeBag({{100, 1}, {1001, 2}});
    ASSERT_NE(openWindow(), nullptr);
    tapButton(window->frame->bigButtonMenu);
    tick(rows().at(0));
    tickOnTab(2, {0});
    // One soul at 50 and two repair kits at 150 each: 50 + 300.
    EXPECT_EQ(totalShown(), "350");
    forgetSounds();

    tapButton(window->frame->leftButtonMenu);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sounds/ui_close.mp3"});
    EXPECT_EQ(buttonsShown(), "big");
    EXPECT_EQ(totalShown(), "");
    // Walks the whole bag, because the open tab shows only the repair kit and would not reveal a
    // tick left on the soul.
    for (const PackageModel* entry : MyUtil::getUserPackage()) {
        EXPECT_FALSE(entry->selected) << entry->pid;
    }
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_FALSE(rows()[0]->checkBox->isVisible());
    EXPECT_FALSE(rows()[0]->selected);
}

TEST_F(BackPackWindowTest, CancellingTheConfirmationSellsNothing) {
    writeBag({{1001, 2}});
    ASSERT_NE(openWindow(), nullptr);
    const long long goldBefore = MyUtil::getUserGold();
    tapButton(window->frame->bigButtonMenu);
    tickOnTab(2, {0});
    tapButton(window->frame->rightButtonMenu);
    ASSERT_NE(confirmation(), nullptr);
    tapButton(dialogFrame(confirmation())->leftButtonMenu);

    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_EQ(MyUtil::getUserGold(), goldBefore);
    EXPECT_EQ(bagNow(), (std::vector<std::pair<int, int>>{{1001, 2}}));
    // Cancelling only closes the dialog: the tick and the total of 2 x 150 stay, so the player can
    // go on choosing.
    EXPECT_TRUE(MyUtil::getPackageModelById(1001, 1)->selected);
    EXPECT_EQ(totalShown(), "300");
}

// A second tap on the sell button while its confirmation is open adds no second one, whatever the
// frames between the taps.
TEST_F(BackPackWindowTest, TheSellButtonOpensOneConfirmationAtATime) {
    for (const int frames : {1, 5, 20}) {
        SCOPED_TRACE(frames);
        // Each round starts with a scene cleared of the previous window and with a full bag
        // written again, since the round before sold it.
        UIScene::getInstance()->removeAllChildren();
        writeBag({{1002, 4}});
        ASSERT_NE(openWindow(), nullptr);
        const long long goldBefore = MyUtil::getUserGold();
        tapButton(window->frame->bigButtonMenu);
        tickOnTab(1, {0});
        tapButton(window->frame->rightButtonMenu);
        // tapButton already steps one frame, so this brings the gap between the two taps to the
        // given number; for 1 it adds none.
        host.step(frames - 1);
        tapButton(window->frame->rightButtonMenu);
        int open = 0;
        for (const engine::Node* child : window->getChildren()) {
            open += dynamic_cast<const TextInfo*>(child) != nullptr ? 1 : 0;
        }
        EXPECT_EQ(open, 1);
        tapButton(dialogFrame(confirmation())->rightButtonMenu);
        EXPECT_EQ(confirmation(), nullptr);
        // The starting gold is read anew in each round, so each must add exactly one sale of 4 x
        // 30.
        EXPECT_EQ(MyUtil::getUserGold(), goldBefore + 120);
        EXPECT_EQ(tipTexts().size(), 1u) << "no second sale of nothing";
    }
}

TEST_F(BackPackWindowTest, CountsAtTheTopOfTheIntRangeSumWithoutOverflow) {
    writeBag({{1001, INT_MAX}, {1000, INT_MAX}});
    ASSERT_NE(openWindow(), nullptr);
    const long long goldBefore = MyUtil::getUserGold();
    tapButton(window->frame->bigButtonMenu);
    tickOnTab(2, {0, 1});
    // The true sum is 150 x INT_MAX + 100 x INT_MAX, far beyond an int. The total stops at
    // INT_MAX, and the same figure is paid out and shown in the tip.
    EXPECT_EQ(totalShown(), "2147483647");
    confirmSale();

    EXPECT_EQ(MyUtil::getUserGold(), goldBefore + INT_MAX);
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"Sold for 2147483647 gold"});
    EXPECT_TRUE(bagNow().empty());
}

TEST_F(BackPackWindowTest, TheSoldTipReadsOnlyItsOneNumber) {
    writeBag({{1002, 4}});
    ASSERT_NE(openWindow(), nullptr);
    (*MyUtil::mapChinese)["cswphdzs"] = "%s sold %d %n %d";
    // Only the first %d takes the number; the other marks stay as plain text. Passed to printf as
    // a format, this text would read arguments that were not given.
    tapButton(window->frame->bigButtonMenu);
    tickOnTab(1, {0});
    confirmSale();
    EXPECT_EQ(tipTexts(), std::vector<std::string>{"%s sold 120 %n %d"});
}

TEST_F(BackPackWindowTest, ABagThatCannotBeSavedIsNotSold) {
    writeBag({{1002, 4}, {100, 1}});
    ASSERT_NE(openWindow(), nullptr);
    const long long goldBefore = MyUtil::getUserGold();
    tapButton(window->frame->bigButtonMenu);
    tickOnTab(1, {0});
    // Changed only after the window has read its bag, so what fails is the save made by the sale.
    engine::FileUtils::getInstance()->setWritablePath("/nonexistent-folder/");
    confirmSale();

    // A failed save leaves everything as it was before the confirmation: gold, bag, tick and
    // total, with no tip claiming a sale.
    EXPECT_EQ(MyUtil::getUserGold(), goldBefore);
    EXPECT_EQ(bagNow(), (std::vector<std::pair<int, int>>{{1002, 4}, {100, 1}}));
    EXPECT_TRUE(MyUtil::getPackageModelById(1002, 1)->selected);
    EXPECT_TRUE(tipTexts().empty());
    EXPECT_EQ(totalShown(), "120");
}

TEST_F(BackPackWindowTest, CloseButtonRemovesTheWindowAndKeepsTheTicks) {
    writeBag({{100, 1}});
    ASSERT_NE(openWindow(), nullptr);
    tapButton(window->frame->bigButtonMenu);
    tick(rows().at(0));
    forgetSounds();
    // Closing takes the window out of the scene, which could free it; this reference keeps it
    // alive for the check of its parent.
    const engine::RefPtr<BackPackLayer> keep(window);
    tapButton(window->frame->closeMenu);
    EXPECT_EQ(window->getParent(), nullptr);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sounds/ui_close.mp3"});
    EXPECT_TRUE(MyUtil::getPackageModelById(100, 2)->selected);
}

}  // namespace
