/*
 * Opens the super-skill page through the start page's skill button and checks what it does to the
 * slots, the skill states and the save files. Opening is itself an action: it fills empty slots
 * with free skills and writes both files, so a test sets its saves before openLoadout and takes
 * later comparisons from the state after it. From there the tests tap slot icons, rows and frame
 * buttons, and look for dialogs either on the page or on its body, depending on which of the two
 * receives the offer. The last test interrupts a tick at each of its writes.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "SuperSkillFixture.h"
#include "engine/scene/Menu.h"
#include "game/app/IconSprite.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/data/MyUtil.h"
#include "game/rewards/Charging.h"
#include "game/rewards/ChargingLayer.h"
#include "support/AudioLog.h"
#include "support/SaveFaults.h"

namespace {

// One state per skill in list order, so with writeFiveSkills the entry at i belongs to skill 100 +
// i.
std::vector<int> states() {
    std::vector<int> found;
    for (const SkillModel& skill : MyUtil::getUserSkillModel()) {
        found.push_back(skill.state);
    }
    return found;
}

// The effects played after the first `count` of the log.
std::vector<std::string> effectsAfter(std::size_t count) {
    // The log must still hold at least `count` entries, as otherwise the start would lie past the
    // end. Callers take the count from the same log before the tap they measure.
    const std::vector<std::string> played = AudioLog::playedEffects();
    return std::vector<std::string>(played.begin() + static_cast<long>(count), played.end());
}

// Skill pictures are recognised by their texture's path, while the lock is recognised by its frame
// name; shownOn returns whichever applies.
std::string picture(int sid) {
    return "images/skill/" + std::to_string(sid) + ".jpg";
}

struct AutoEquipCase {
    const char* name;
    // Entry i is the state of skill 100 + i; 1 is free and 2 is in a slot. The expected states
    // below use the same order.
    std::vector<int> skillStates;
    const char* slots;
    std::vector<int> expectedSlots;
    std::vector<int> expectedStates;
    // Counts the slots that are not locked, whether filled or empty: [100,101,0] has 3 and
    // [100,101,-1] has 2.
    int openSlots;
    // One entry per slot from left to right, with "" for a slot that shows nothing.
    std::vector<std::string> icons;
};

// Readable in test names and failures.
void PrintTo(const AutoEquipCase& c, std::ostream* out) {
    *out << c.name;
}

class SuperSkillAutoEquipTest : public SuperSkillFixture,
                                public ::testing::WithParamInterface<AutoEquipCase> {};

TEST_P(SuperSkillAutoEquipTest, OpeningFillsEachEmptySlotWithTheNextFreeSkill) {
    const AutoEquipCase& test = GetParam();
    writeFiveSkills(test.skillStates);
    writeSlots(test.slots);
    SuperSkillLayer* page = openLoadout();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getLocalZOrder(), 500);
    EXPECT_EQ(MyUtil::getSkillActiveInfo(), test.expectedSlots);
    EXPECT_EQ(states(), test.expectedStates);
    const SuperSkillShowLayer* body = bodyOf(page);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->openSlotCount, test.openSlots);
    EXPECT_EQ(slotPictures(body), test.icons);
}

// Free skills are handed out in list order. With [0,103,0], skill 100 takes slot 1, 103 stays
// where it is and 101 takes slot 3. When the skills run out, the remaining slot stays 0. A -1 is
// never filled. The text "[7" does not parse and counts as three empty slots, none of them locked.
INSTANTIATE_TEST_SUITE_P(
    Slots, SuperSkillAutoEquipTest,
    ::testing::Values(AutoEquipCase{"TwoFreeSkillsLeaveSlotThreeEmpty",
                                    {1, 1},
                                    "[0,0,0]",
                                    {100, 101, 0},
                                    {2, 2},
                                    3,
                                    {picture(100), picture(101), ""}},
                      AutoEquipCase{"LockedSlotStaysLocked",
                                    {1, 1, 1, 1, 1},
                                    "[0,0,-1]",
                                    {100, 101, -1},
                                    {2, 2, 1, 1, 1},
                                    2,
                                    {picture(100), picture(101), "skill_lock.png"}},
                      AutoEquipCase{"TakenSlotKeepsItsSkill",
                                    {1, 1, 1, 2, 1},
                                    "[0,103,0]",
                                    {100, 103, 101},
                                    {2, 2, 1, 2, 1},
                                    3,
                                    {picture(100), picture(103), picture(101)}},
                      AutoEquipCase{"DamagedSlotsReadAsEmpty",
                                    {1, 1, 1},
                                    "[7",
                                    {100, 101, 102},
                                    {2, 2, 2},
                                    3,
                                    {picture(100), picture(101), picture(102)}}),
    [](const ::testing::TestParamInfo<AutoEquipCase>& info) {
        return std::string(info.param.name);
    });

class DamagedSkillFileTest : public SuperSkillFixture,
                             public ::testing::WithParamInterface<const char*> {};

// A skill file that does not parse gave no skill, and a row without its state one that could
// not be ticked: the page had nothing to put in its slots. Both read as a fresh install's.
TEST_P(DamagedSkillFileTest, StillFillsTheSlots) {
    writeSave("tb_user_skill.json", GetParam());
    writeSlots("[0,0,0]");
    SuperSkillLayer* page = openLoadout();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(MyUtil::getSkillActiveInfo(), (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(slotPictures(bodyOf(page)),
              (std::vector<std::string>{picture(100), picture(101), picture(102)}));
    // The damaged text is kept unchanged under a second name, so replacing the skill file does not
    // lose what was in it.
    EXPECT_EQ(readSave("tb_user_skill.json.bad"), GetParam());
}

// The first text breaks off in the middle of a key. The second is valid JSON, but two of its rows
// lack a state and one holds it as a string; the two adjacent literals form that single parameter.
// Both must be handled as damage to the whole file.
INSTANTIATE_TEST_SUITE_P(Files, DamagedSkillFileTest,
                         ::testing::Values(R"([{"sid":100,"lv":1,"sta)",
                                           R"([{"sid":100,"times":2},{"sid":101,"state":"1"},)"
                                           R"({"sid":102,"lv":1,"times":3}])"));

class SuperSkillPageTest : public SuperSkillFixture {
  protected:
    void tapSlotThree(const SuperSkillShowLayer* body) { tapCentre(body->slotIcon3); }

    void tapIconOf(const SkillCell* cell) { tapCentre(cell->icon->frameSprite); }
};

TEST_F(SuperSkillPageTest, OpeningWithNothingToChangeStillRewritesBothFiles) {
    // The spaces in both texts are what makes a rewrite visible. The values do not change, but the
    // saved form has no such spaces, so "[ 100, 101, 102 ]" comes back as "[100,101,102]".
    writeSave("tb_user_skill.json",
              "[ {\"sid\":100,\"lv\":1,\"state\":2,\"times\":3},"
              " {\"sid\":101,\"lv\":1,\"state\":2,\"times\":3},"
              " {\"sid\":102,\"lv\":1,\"state\":2,\"times\":3} ]");
    writeSlots("[ 100, 101, 102 ]");
    const std::string skillsBefore = readSave("tb_user_skill.json");
    ASSERT_NE(openLoadout(), nullptr);
    EXPECT_EQ(readSave("tb_skill_state.json"), "[100,101,102]");
    EXPECT_NE(readSave("tb_user_skill.json"), skillsBefore);
    EXPECT_EQ(states(), (std::vector<int>{2, 2, 2}));
}

TEST_F(SuperSkillPageTest, LockedSlotThreeOpensThePackThatOpensIt) {
    writeFiveSkills({1, 1, 1, 1, 1});
    writeSlots("[0,0,-1]");
    SuperSkillLayer* page = openLoadout();
    ASSERT_NE(page, nullptr);
    const SuperSkillShowLayer* body = bodyOf(page);
    tapCentre(body->slotIcon1);
    EXPECT_TRUE(dialogsOn(page).empty()) << "only slot 3 opens the pack";
    // Counted after the tap on slot 1, so that only sounds of the tap on slot 3 are compared.
    const std::size_t played = AudioLog::playedEffects().size();

    tapSlotThree(body);
    const std::vector<ChargingLayer*> offers = dialogsOn(page);
    // Has to be an assertion that ends the test, because the lines after it index the first
    // dialog.
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->getId(), 2);
    EXPECT_EQ(offers[0]->getMRId(), 100);
    EXPECT_EQ(offers[0]->getLocalZOrder(), 99);
    EXPECT_EQ(effectsAfter(played), (std::vector<std::string>{"sounds/ui_open.mp3"}));
}

TEST_F(SuperSkillPageTest, WithThreeOpenSlotsSlotThreeOpensNothing) {
    for (const char* slots : {"[0,0,0]", "[100,101,0]"}) {
        SCOPED_TRACE(slots);
        // Two skills: after the auto-equip slot 3 is empty or holds no skill of the list.
        writeFiveSkills({1, 1});
        writeSlots(slots);
        SuperSkillLayer* page = openLoadout();
        ASSERT_NE(page, nullptr);
        tapSlotThree(bodyOf(page));
        EXPECT_TRUE(dialogsOn(page).empty());
        // The start page is kept between rounds and openLoadout finds the page by its name, so a
        // page left open could be returned in place of the new one.
        page->removeFromParent();
    }
    // The remaining case is a third slot that holds a skill. With three free skills it gets 102,
    // and a tap on it must still offer nothing.
    writeFiveSkills({1, 1, 1});
    writeSlots("[0,0,0]");
    SuperSkillLayer* full = openLoadout();
    ASSERT_NE(full, nullptr);
    ASSERT_EQ(shownOn(bodyOf(full)->slotIcon3), picture(102));
    tapSlotThree(bodyOf(full));
    EXPECT_TRUE(dialogsOn(full).empty());
}

TEST_F(SuperSkillPageTest, PackTwoGrantedWhileThePageIsOpenUnlocksSlotThreeAtOnce) {
    writeFiveSkills({1, 1, 1, 1, 1});
    writeSlots("[0,0,-1]");
    SuperSkillLayer* page = openLoadout();
    ASSERT_NE(page, nullptr);
    SuperSkillShowLayer* body = bodyOf(page);
    ASSERT_EQ(body->openSlotCount, 2);

    Charging* order = Charging::getInstance();
    // Pack 2 is the one the locked slot offers. The order is set up directly, without going
    // through a dialog, and must be filled in before PayMoney, which takes no arguments.
    order->initWithIdAndNum(2, 100, true);
    order->PayMoney();
    stepSeconds(0.25);
    // The slot goes from -1 to 0 and stays empty although skills 102 to 104 are free: the grant
    // unlocks it but does not run the auto-equip again.
    EXPECT_EQ(MyUtil::getSkillActiveInfo(), (std::vector<int>{100, 101, 0}));
    EXPECT_EQ(body->openSlotCount, 3);
    EXPECT_EQ(shownOn(body->slotIcon3), "");
    tapAway();
    tapSlotThree(body);
    EXPECT_TRUE(dialogsOn(page).empty());
}

TEST_F(SuperSkillPageTest, TogglingARowRedrawsThePagesSlotIcons) {
    writeFiveSkills({2, 2, 2, 1, 1});
    writeSlots("[100,101,102]");
    SuperSkillLayer* page = openLoadout();
    ASSERT_NE(page, nullptr);
    const SuperSkillShowLayer* body = bodyOf(page);
    // The slots and icons expected after the tap on the row. The taps build on one another, so
    // their order matters.
    struct Tap {
        long row;
        std::vector<int> slots;
        std::vector<std::string> icons;
    };
    // Row 4 finds no empty slot; row 1 leaves its slot; row 3 takes it.
    for (const Tap& tap : {Tap{4, {100, 101, 102}, {picture(100), picture(101), picture(102)}},
                           Tap{1, {100, 0, 102}, {picture(100), "", picture(102)}},
                           Tap{3, {100, 103, 102}, {picture(100), picture(103), picture(102)}}}) {
        SCOPED_TRACE(tap.row);
        // Looked up again for each tap, since a cell is identified by the row it shows at that
        // moment.
        const SkillCell* cell = cellOfRow(body, tap.row);
        ASSERT_NE(cell, nullptr);
        tapCentre(cell->checkBox);
        EXPECT_EQ(MyUtil::getSkillActiveInfo(), tap.slots);
        EXPECT_EQ(slotPictures(body), tap.icons);
    }
    // The refused tick left 104 at 1, skill 101 went back to 1 when it left its slot, and 103
    // became 2.
    EXPECT_EQ(states(), (std::vector<int>{2, 1, 2, 2, 1}));
}

TEST_F(SuperSkillPageTest, ARowsIconOpensTheUsesPackOfItsSkillOnTheBody) {
    writeFiveSkills({1, 1, 1, 1, 1});
    writeSlots("[0,0,0]");
    SuperSkillLayer* page = openLoadout();
    ASSERT_NE(page, nullptr);
    SuperSkillShowLayer* body = bodyOf(page);
    // Row 0 was ticked by the auto-equip, row 4 was not.
    for (const long row : {0L, 4L}) {
        SCOPED_TRACE(row);
        const SkillCell* cell = cellOfRow(body, row);
        ASSERT_NE(cell, nullptr);
        // Taken before the tap to show that the icon only opens the offer and does not toggle the
        // skill as the check box would.
        const std::vector<int> slots = MyUtil::getSkillActiveInfo();
        tapIconOf(cell);
        const std::vector<ChargingLayer*> offers = dialogsOn(body);
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(offers[0]->getId(), 3);
        // The offer names the row's own skill: row 0 gives 100 and row 4 gives 104.
        EXPECT_EQ(offers[0]->getMRId(), 100 + row);
        EXPECT_EQ(offers[0]->getLocalZOrder(), 999);
        EXPECT_EQ(MyUtil::getSkillActiveInfo(), slots);
        // Without this the next round would find two dialogs on the body.
        offers[0]->removeFromParent();
    }
}

TEST_F(SuperSkillPageTest, FrameButtonsOfferTheSkillPackAndClose) {
    writeFiveSkills({1, 1, 1, 1, 1});
    SuperSkillLayer* page = openLoadout();
    ASSERT_NE(page, nullptr);
    const PlaneUpgradeBGLayer* frame = nullptr;
    for (engine::Node* child : page->getChildren()) {
        // Keeps the first child of the right type; once one is found the cast is no longer tried.
        frame = frame != nullptr ? frame : dynamic_cast<PlaneUpgradeBGLayer*>(child);
    }
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->bigButtonMenu, nullptr);
    tapCentre(frame->bigButtonMenu->getChildren().front());
    const std::vector<ChargingLayer*> offers = dialogsOn(page);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->getId(), 4);
    EXPECT_EQ(offers[0]->getLocalZOrder(), 500);
    // The offer is taken away before the close button is tapped, so that it cannot lie in the way
    // of that tap.
    offers[0]->removeFromParent();

    // Read only now, since opening the page has already written the slots; closing must leave this
    // text as it is.
    const std::string slots = readSave("tb_skill_state.json");
    const std::size_t played = AudioLog::playedEffects().size();
    tapCentre(frame->closeMenu->getChildren().front());
    EXPECT_EQ(startPage->getChildByName(SuperSkillLayer::kPageName), nullptr);
    EXPECT_EQ(effectsAfter(played), (std::vector<std::string>{"sounds/ui_close.mp3"}));
    EXPECT_EQ(readSave("tb_skill_state.json"), slots);
}

}  // namespace

namespace {

// The skill's mark and the slots are one commit: a kill after any of its writes leaves the
// skill marked in its slot, or neither.
TEST_F(SuperSkillPageTest, AKillAfterAnyWriteOfATickLeavesTheMarkAndTheSlotTogether) {
    writeFiveSkills({2, 2, 2, 1, 1});
    writeSlots("[100,0,102]");
    SuperSkillLayer* page = openLoadout();
    ASSERT_NE(page, nullptr);
    const SkillCell* cell = cellOfRow(bodyOf(page), 3);
    ASSERT_NE(cell, nullptr);
    // Lets a frame pass after the opening, which writes files too, before the measured change
    // begins.
    host.step();
    // The lambda is the whole change under test: the tap and the frame after it, so that writes
    // made during that frame are covered as well. The helper returns the number of writes.
    const int writes = expectEveryKillLeavesTheChangeUndoneOrDone(saveDir.string(), [&] {
        tapCentre(cell->checkBox);
        host.step();
    });
    // A floor on the count keeps the test from passing emptily: if the tap wrote nothing, there
    // would be no point at which to interrupt it.
    EXPECT_GE(writes, 3);
}

}  // namespace
