/*
 * Checks the road step that opens the super-skill page from the start page, ticks a skill that is
 * in no slot, and closes the page again. The fixture writes the owned skills and the slots into
 * the save, the step works through taps on the open page, and the tests compare its notes, its
 * failure text and the slots saved afterwards. Skills and slots have to be written before the step
 * runs, because opening the page already fills the open slots from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureSteps.h"
#include "SuperSkillRoadStep.h"
#include "game/data/MyUtil.h"
#include "game/hangar/SuperSkillFixture.h"

namespace {

class SuperSkillRoadStepTest : public SuperSkillFixture {};

TEST_F(SuperSkillRoadStepTest, EquipsAFreeSkillAndLogsTheSlotsOnTheWay) {
    // In the slot lists 0 is an open slot with nothing in it, which the opening fills; a slot of
    // -1 stays -1 throughout. With [0,0,-1] the opening gives [100, 101, -1], then 101 is unticked
    // and 102 takes its place.
    struct Case {
        const char* slots;
        std::vector<int> after;
        std::vector<std::string> notes;
    };
    // Five free skills: the opening fills every open slot, so the last one is given up first.
    const std::vector<Case> cases = {
        {"[0,0,0]",
         {100, 101, 103},
         {"super-skill slots [0, 0, 0]", "tap ShouYeLayer's skill button",
          "super-skill page SuperSkillLayer open: slots [100, 101, 102]",
          "tap SkillCell's untick check box of skill 102",
          "tap SkillCell's tick check box of skill 103", "super-skill slots [100, 101, 103]",
          "tap SuperSkillLayer's close button",
          "super-skill page SuperSkillLayer closed: slots [100, 101, 103]"}},
        {"[0,0,-1]",
         {100, 102, -1},
         {"super-skill slots [0, 0, -1]", "tap ShouYeLayer's skill button",
          "super-skill page SuperSkillLayer open: slots [100, 101, -1]",
          "tap SkillCell's untick check box of skill 101",
          "tap SkillCell's tick check box of skill 102", "super-skill slots [100, 102, -1]",
          "tap SuperSkillLayer's close button",
          "super-skill page SuperSkillLayer closed: slots [100, 102, -1]"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.slots);
        writeFiveSkills({1, 1, 1, 1, 1});
        writeSlots(test.slots);
        // The start page is opened only when there is none, so a later case can run on the page
        // the earlier one left.
        if (startPage == nullptr) {
            ASSERT_NE(openStartPage(), nullptr);
        }
        FixtureSteps steps(host);
        EXPECT_TRUE(SuperSkillRoadStep::equipSuperSkill(steps)) << steps.failure;
        EXPECT_EQ(steps.notes, test.notes);
        EXPECT_EQ(MyUtil::getSkillActiveInfo(), test.after);
        // The step must leave the start page with no skill page on top of it.
        EXPECT_EQ(startPage->getChildByName(SuperSkillLayer::kPageName), nullptr);
    }
}

TEST_F(SuperSkillRoadStepTest, EverySkillInASlotLeavesNothingToTick) {
    // The opening puts both skills into slots 1 and 2; slot 3 stays empty.
    writeFiveSkills({1, 1});
    writeSlots("[0,0,0]");
    ASSERT_NE(openStartPage(), nullptr);
    FixtureSteps steps(host);
    // Both owned skills are in slots by now, so the step fails although slot 3 is free: it lacks a
    // skill, not a slot.
    EXPECT_FALSE(SuperSkillRoadStep::equipSuperSkill(steps));
    EXPECT_EQ(steps.failure,
              "the super-skill page SuperSkillLayer has no skill in no slot to tick");
    EXPECT_EQ(MyUtil::getSkillActiveInfo(), (std::vector<int>{100, 101, 0}));
}

TEST_F(SuperSkillRoadStepTest, FailsNamingTheStartPageWhenItIsNotOpen) {
    // Only the title is opened, so the step has no start page to tap on.
    openTitle();
    FixtureSteps steps(host);
    EXPECT_FALSE(SuperSkillRoadStep::equipSuperSkill(steps));
    EXPECT_EQ(steps.failure, "the start page ShouYeLayer is not in its home view");
}

}  // namespace
