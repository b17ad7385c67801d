/*
 * Checks how PlayArguments turns command-line words into the options of a play run. Each test
 * hands parse a list of words and then looks at its answer, at the option it set, or at the error
 * text it wrote. The defaults are read before the first parse, and one object may be parsed again,
 * with the later value replacing the earlier one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayArguments.h"

namespace {

struct SeedCase {
    const char* text;
    bool accepted;
    // Compared only when the text is accepted; the refused cases carry 0 as a filler.
    uint32_t seed;
};

// Only plain decimal digits in range: what strtod would also read is a usage error.
TEST(PlayArgumentsTest, TheSeedIsADecimalWholeNumberInRange) {
    // 4294967295 is the largest 32-bit unsigned value, so 4294967296 is the first number refused
    // for its size.
    const SeedCase cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"4294967295", true, 4294967295u},
        {"007", true, 7},
        {"0x10", false, 0},
        {"1e3", false, 0},
        {"1.0", false, 0},
        {"-1", false, 0},
        {"+1", false, 0},
        {" 1", false, 0},
        {"", false, 0},
        {"4294967296", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (const SeedCase& c : cases) {
        PlayArguments arguments;
        std::string error;
        EXPECT_EQ(arguments.parse({"--seed", c.text}, error), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(arguments.options.seed, c.seed) << c.text;
        } else {
            // Searching backwards from position 0 can only match at the start, so this tests the
            // beginning of the message.
            EXPECT_EQ(error.rfind("--seed takes a decimal whole number", 0), 0u) << error;
        }
    }
}

TEST(PlayArgumentsTest, ThePilotIsChosenByName) {
    PlayArguments arguments;
    std::string error;
    EXPECT_EQ(arguments.options.pilot, Pilot::Dodge);
    ASSERT_TRUE(arguments.parse({"--pilot", "still"}, error)) << error;
    EXPECT_EQ(arguments.options.pilot, Pilot::Still);
    ASSERT_TRUE(arguments.parse({"--pilot", "careless"}, error)) << error;
    EXPECT_EQ(arguments.options.pilot, Pilot::Careless);
    // Names are matched with their case, so "Dodge" is unknown.
    EXPECT_FALSE(arguments.parse({"--pilot", "Dodge"}, error));
    EXPECT_EQ(error, "unknown pilot: Dodge");
    EXPECT_FALSE(arguments.parse({"--pilot"}, error));
    EXPECT_EQ(error, "--pilot needs a value");
}

TEST(PlayArgumentsTest, TheStageIsAnIdFromOne) {
    PlayArguments arguments;
    std::string error;
    EXPECT_EQ(arguments.options.stage, 1);
    ASSERT_TRUE(arguments.parse({"--stage", "1001"}, error)) << error;
    EXPECT_EQ(arguments.options.stage, 1001);
    // 2147483648 is one more than a 32-bit int holds.
    for (const char* text : {"0", "-2", "2147483648", "x"}) {
        EXPECT_FALSE(arguments.parse({"--stage", text}, error)) << text;
        EXPECT_EQ(error,
                  std::string("--stage takes a stage id, a decimal whole number from 1: ") + text);
    }
}

TEST(PlayArgumentsTest, ASaveFolderGivenIsKept) {
    PlayArguments arguments;
    std::string error;
    ASSERT_TRUE(arguments.parse({"--save", "here", "--frames", "100"}, error)) << error;
    // The main program makes and later deletes a folder of its own only when this flag is set, so
    // a folder given with --save outlives the run.
    EXPECT_FALSE(arguments.freshFolder);
    EXPECT_EQ(arguments.options.saveDir, "here");
    EXPECT_EQ(arguments.options.frameLimit, 100);
    EXPECT_FALSE(arguments.parse({"--frames", "1e3"}, error));
}

}  // namespace
