/*
 * Opens the fighter chooser on a battle double and works it as a player would, with taps on the
 * icons and a press of the big button. Each of the four fighters has a state: 0 can be selected, 1
 * has already flown and 2 may be offered in a pack. Taps move the selection or open a
 * ChargingLayer on the chooser, and confirming records the index in the battle's chosen list. The
 * tests read the icons, badges and selection frame back from the node tree.
 */
#include "game/battle/scene/ChoosePlaneLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "engine/base/RefPtr.h"
#include "game/app/IconSprite.h"
#include "game/rewards/ChargingLayer.h"

namespace {

using engine::Vec2;

class ChooserTest : public DialogsFixture {
  protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        addFrame("pwar_icon1.png", 30, 30);
        addFrame("pwar_icon2.png", 90, 90);
        addFrame("pwar_icon3.png", 32, 28);
        battle = addBattle();
    }

    void open(std::vector<int> states) {
        chooser = ChoosePlaneLayer::createWithParam(std::move(states), battle);
        // A failed assertion returns from open() alone, not from the test that called it.
        ASSERT_NE(chooser, nullptr);
        // The battle layer gives its own chooser the same order and tag.
        battle->addChild(chooser.get(), 1000000, 166);
    }

    // The packs of the offer dialogs open on the chooser, in the order they opened.
    std::vector<int> offeredPacks() const {
        std::vector<int> packs;
        for (engine::Node* child : chooser->getChildren()) {
            if (auto* offer = dynamic_cast<ChargingLayer*>(child)) {
                EXPECT_EQ(offer->MRId, 100);
                packs.push_back(offer->id);
            }
        }
        return packs;
    }

    // Icons stand 105 apart, from x 82.5 to 397.5, which centres the row on 240.
    static Vec2 iconAt(int index) { return Vec2(index * 105 + 82.5f, 450); }

    std::vector<IconSprite*> icons() const {
        std::vector<IconSprite*> found;
        for (engine::Node* child : chooser->iconHolder->getChildren()) {
            if (auto* icon = dynamic_cast<IconSprite*>(child)) {
                found.push_back(icon);
            }
        }
        return found;
    }

    // The badge frame the icon carries, "" without one.
    static std::string badgeOf(IconSprite* icon) {
        for (const char* frame : {"pwar_icon1.png", "pwar_icon3.png"}) {
            for (engine::Node* child : icon->getChildren()) {
                // The order of 100 tells the badge from the icon's other children.
                if (child->getLocalZOrder() == 100 && showsFrame(child, frame)) {
                    return frame;
                }
            }
        }
        return "";
    }

    BattleDouble* battle = nullptr;
    // Confirming takes the chooser off the battle. This reference keeps it alive, so its parent
    // can still be checked afterwards.
    engine::RefPtr<ChoosePlaneLayer> chooser;
};

TEST_F(ChooserTest, StatesShowAsPlainGreyOrOfferedAndTheFirstFreeFighterIsSelected) {
    open({0, 1, 2, 2});
    const std::vector<IconSprite*> shown = icons();
    ASSERT_EQ(shown.size(), 4u);
    const std::vector<std::string> badges{"", "pwar_icon1.png", "pwar_icon3.png", "pwar_icon3.png"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[i]->getPosition(), iconAt(i));
        EXPECT_EQ(badgeOf(shown[i]), badges[i]) << i;
    }
    // Greying is done by the shader program, so the free fighter at index 0 serves as the
    // reference for the others.
    EXPECT_NE(shown[1]->getGLProgram(), shown[0]->getGLProgram()) << "flown fighters are grey";
    EXPECT_EQ(shown[2]->getGLProgram(), shown[0]->getGLProgram());
    EXPECT_EQ(chooser->selectedIndex, 0);
    EXPECT_EQ(chooser->selectFrame->getPosition(), iconAt(0));
}

TEST_F(ChooserTest, TapsSelectOfferThePlanePackOrDoNothing) {
    open({0, 1, 2, 2});
    host.tap(iconAt(2));
    // Index 2 is fighter 102, whose pack is 7; index 3 is fighter 103 with pack 30.
    EXPECT_EQ(offeredPacks(), std::vector<int>{7});
    // The offer covers the chooser until it is closed.
    for (engine::Node* child : chooser->getChildren()) {
        if (dynamic_cast<ChargingLayer*>(child) != nullptr) {
            // Removing the offer alters the child list being walked, so the loop has to stop right
            // after it.
            child->removeFromParent();
            break;
        }
    }
    host.tap(iconAt(3));
    EXPECT_EQ(offeredPacks(), std::vector<int>{30});
    const std::size_t sounds = playedEffects().size();
    host.tap(iconAt(1));
    EXPECT_EQ(playedEffects().size(), sounds) << "a flown fighter takes no tap";
    EXPECT_EQ(chooser->selectedIndex, 0);

    // Neither the offers nor the refused tap moved the selection, so 0 is what gets reported.
    chooser->clickBigBtn();
    EXPECT_EQ(battle->chosen, std::vector<int>{0});
    EXPECT_EQ(chooser->getParent(), nullptr);
}

TEST_F(ChooserTest, TheSelectionFollowsTapsOnFreeFightersAndIsWhatConfirmReports) {
    open({1, 0, 0, 2});
    EXPECT_EQ(chooser->selectedIndex, 1);
    host.tap(iconAt(2));
    EXPECT_EQ(chooser->selectFrame->getPosition(), iconAt(2));
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sounds/ui_open.mp3"});
    chooser->clickBigBtn();
    EXPECT_EQ(battle->chosen, std::vector<int>{2});
}

TEST_F(ChooserTest, ARefreshRebuildsFourIconsAndSelectsTheFirstFreeFighterAgain) {
    open({1, 0, 2, 2});
    host.tap(iconAt(1));
    // Index 3 turns from offered to free and loses its badge. The selection still goes to 1, the
    // lowest free index.
    chooser->refreshPlaneIcon({1, 0, 2, 0});
    const std::vector<IconSprite*> shown = icons();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(badgeOf(shown[3]), "");
    EXPECT_EQ(chooser->selectedIndex, 1);
    EXPECT_EQ(chooser->selectFrame->getPosition(), iconAt(1));
    // The old icons must be gone: one frame, one menu and four icons make six, while leftovers
    // would raise the count.
    EXPECT_EQ(chooser->iconHolder->getChildrenCount(), 6u) << "frame, menu and four icons";
}

TEST_F(ChooserTest, WithNothingToSelectConfirmDoesNothingAndFighter100OffersNoPack) {
    // Index 0 is offered but is fighter 100, whose pack is 0, meaning none, so the tap opens no
    // dialog.
    open({2, 1, 1, 1});
    EXPECT_EQ(chooser->selectedIndex, -1);
    // With no selection the index is -1 and the frame is parked off the screen.
    EXPECT_EQ(chooser->selectFrame->getPosition(), Vec2(-800, 800));
    host.tap(iconAt(0));
    EXPECT_TRUE(offeredPacks().empty());
    chooser->clickBigBtn();
    EXPECT_TRUE(battle->chosen.empty());
    // The chooser stays open, since no choice was made.
    EXPECT_EQ(chooser->getParent(), battle);
}

TEST_F(ChooserTest, PlanePacksByFighter) {
    const std::vector<std::pair<int, int>> packs{{100, 0}, {101, 8}, {102, 7}, {103, 30}, {104, 0}};
    for (const auto& [fighter, pack] : packs) {
        EXPECT_EQ(ChoosePlaneLayer::planePackOf(fighter), pack) << fighter;
    }
}

}  // namespace
