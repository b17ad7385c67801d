/*
 * Checks what the backpack's table lists for each tab and how its rows draw themselves and take
 * taps. The tests change the bag models directly or through taps, then compare the rows with them,
 * since rows copy values from the bag and can go stale until they are updated. Cells built by hand
 * are compared with recycled ones through a single text that sums up their look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/SpriteFrame.h"
#include "game/app/ElementInfo.h"
#include "game/app/IconSprite.h"
#include "game/battle/runtime/Tools.h"
#include "game/data/MyUtil.h"
#include "game/hangar/BackPackFixture.h"

namespace {

class BackPackTableTest : public BackPackFixture {
  protected:
    static std::vector<ElementInfo*> popUpsOn(const engine::Node* parent) {
        std::vector<ElementInfo*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (auto* info = dynamic_cast<ElementInfo*>(child)) {
                found.push_back(info);
            }
        }
        return found;
    }

    // What a row shows of its entry, beside its texts.
    static std::string lookOf(const BackPachCell* cell) {
        // Packs texts, frames and visibility into one string, so that one comparison catches
        // anything a recycled row failed to reset.
        const IconSprite* icon = cell->icon;
        // A blanked badge keeps its sprite, with no size.
        const bool badge = icon->leftTopSprite != nullptr &&
                           icon->leftTopSprite->getContentSize().width > 0 &&
                           frameOf(icon->leftTopSprite) == "lbicon_1.png";
        return cell->name + " " + std::to_string(cell->number) + " " + icon->iconFile + " " +
               frameOf(icon->frameSprite) + (badge ? " badge " : " ") + frameOf(cell->checkBox) +
               (cell->checkBox->isVisible() ? " shown " : " hidden ") + frameOf(cell->background);
    }
};

TEST_F(BackPackTableTest, TabsListTheirTypeReadAfreshAndAnEmptyTypeShowsNoRow) {
    writeBag({{100, 2}, {1002, 4}, {101, 1}});
    ASSERT_NE(openWindow(), nullptr);
    // The plate sits between the two souls in the bag but has another type, so the souls become
    // rows 0 and 1, in bag order.
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[0]->name, "Falcon star soul");
    EXPECT_EQ(rows()[1]->name, "Hornet star soul");
    EXPECT_EQ(window->body->currentTab, window->body->tabs.at(0));

    tapTab(2);
    // Types are not tab numbers: tab 0 lists type 1, tab 1 type 4 and tab 2 type 2.
    EXPECT_EQ(table()->currentType, 2);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(frameOf(window->body->tabs.at(2)), "lbbnt1_2.png");
    EXPECT_EQ(frameOf(window->body->tabs.at(0)), "lbbnt1_1.png");
    EXPECT_EQ(window->body->tabLabels.at(2)->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(window->body->tabLabels.at(0)->getColor(), engine::Color3B(0, 204, 255));

    // Counts and ticks changed elsewhere show when the tab comes back.
    PackageModel* falcon = MyUtil::getPackageModelById(100, 2);
    // This edits the shared model, not a row; the falcon has no row while tab 2 is open, so only a
    // fresh read on returning can show the 9 and the tick.
    falcon->number = 9;
    falcon->selected = true;
    tapTab(0);
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[0]->countLabel->getString(), "9");
    EXPECT_TRUE(rows()[0]->selected);
    EXPECT_EQ(frameOf(rows()[0]->background), "mui101_2.png");
}

TEST_F(BackPackTableTest, TheCurrentTabTakesNoTap) {
    writeBag({{100, 2}});
    ASSERT_NE(openWindow(), nullptr);
    tapTab(0);
    // Opening already cleared the sound log, so an empty list means this tap made no sound.
    EXPECT_TRUE(playedEffects().empty());
    EXPECT_EQ(table()->currentType, 1);
}

TEST_F(BackPackTableTest, AReusedRowLooksLikeAFreshOne) {
    writeBag({{100, 2}, {1002, 4}, {1001, 1}});
    ASSERT_NE(openWindow(), nullptr);
    // Ticking the plate makes the selected state differ between types, so a recycled row must both
    // gain and lose it.
    MyUtil::getPackageModelById(1002, 1)->selected = true;
    struct Case {
        int type;
        bool showCheck;
        int reusedFrom;
    };
    // Each recycled cell starts from another type and the opposite check box mode. In the first
    // case a ticked plate with a hidden box must turn into an unticked soul with a visible box and
    // a badge.
    for (const Case& row : {Case{1, true, 4}, Case{4, true, 1}, Case{2, false, 1}}) {
        SCOPED_TRACE(row.type);
        BackPachCell* fresh = BackPachCell::create(0, row.type, row.showCheck);
        BackPachCell* reused = BackPachCell::create(0, row.reusedFrom, !row.showCheck);
        ASSERT_NE(fresh, nullptr);
        ASSERT_NE(reused, nullptr);
        reused->updateCell(0, row.type, row.showCheck);
        EXPECT_EQ(lookOf(reused), lookOf(fresh));
    }
    EXPECT_EQ(lookOf(BackPachCell::create(0, 1, false)),
              "Falcon star soul 2 images/skill/100.jpg mui1_box2.png badge lbxz_1.png hidden "
              "mui101_1.png");
    EXPECT_EQ(lookOf(BackPachCell::create(0, 4, true)),
              "Alloy plate 4 images/item/3.jpg mui1_box1.png lbxz_2.png shown mui101_2.png");
}

TEST_F(BackPackTableTest, TheIconOpensItsInfoInBothModesAndTheHiddenCheckBoxTakesNothing) {
    writeBag({{100, 2}});
    ASSERT_NE(openWindow(), nullptr);
    BackPachCell* row = rows().at(0);
    // The window is not in sell mode yet, so the box is hidden and the tap must neither tick the
    // row nor play a sound.
    tick(row);
    EXPECT_FALSE(row->selected);
    EXPECT_TRUE(playedEffects().empty());

    tapCentre(row->icon->frameSprite);
    EXPECT_EQ(popUpsOn(table()).size(), 1u);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sounds/ui_open.mp3"});
    tapAway();
    EXPECT_TRUE(popUpsOn(table()).empty());

    tapButton(window->frame->bigButtonMenu);
    // The big button switches to sell mode, so the row is fetched again instead of using the
    // earlier pointer. The icon must still open its info there, without ticking the entry.
    tapCentre(rows().at(0)->icon->frameSprite);
    EXPECT_EQ(popUpsOn(table()).size(), 1u);
    EXPECT_FALSE(rows().at(0)->selected);
}

TEST_F(BackPackTableTest, ARowPastItsListReadsNothingAndTakesNoTap) {
    writeBag({{100, 2}, {101, 3}});
    ASSERT_NE(openWindow(), nullptr);
    tapButton(window->frame->bigButtonMenu);
    BackPachCell* second = rows().at(1);
    // The bag changes under the open table: the second soul leaves it.
    MyUtil::getPackageModelById(101, 2)->number = 0;
    // The list now holds one entry while the table still shows two rows, so row 1 points past its
    // end. The model itself can still be looked up, which the check for its tick below relies on.
    Tools::getInstance()->userPackages.pop_back();
    forgetSounds();

    tick(second);
    tapCentre(second->icon->frameSprite);
    EXPECT_TRUE(playedEffects().empty());
    EXPECT_TRUE(popUpsOn(table()).empty());
    EXPECT_FALSE(MyUtil::getPackageModelById(101, 2)->selected);
    EXPECT_EQ(totalShown(), "");

    // An update past the end must clear the old texts and numbers, or the row would keep showing
    // the soul that left.
    second->updateCell(1, 1, true);
    EXPECT_EQ(second->name, "");
    EXPECT_EQ(second->number, 0);
    EXPECT_EQ(second->price, 0);
    EXPECT_EQ(second->countLabel->getString(), "0");
}

}  // namespace
