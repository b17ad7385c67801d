/*
 * Checks that fillDataText puts integers into the %d places of a pattern from left to right, turns
 * %% into % and leaves other specifiers alone.
 */
#include "game/data/DataTextFormat.h"

#include <gtest/gtest.h>

namespace {

struct FillCase {
    const char* pattern;
    std::initializer_list<int> values;
    const char* expected;
};

TEST(DataTextFormatTest, FillsOnlyWholeNumberSpecifiersInOrder) {
    // Counts need not match: a %d without a value stays as text, and spare values are dropped.
    const FillCase cases[] = {
        {"%d min %d s", {2, 5}, "2 min 5 s"},
        {"sold for %d", {-120}, "sold for -120"},
        {"100%% done: %d", {7}, "100% done: 7"},
        {"%s and %x and %n stay", {1}, "%s and %x and %n stay"},
        {"%d then %d", {4}, "4 then %d"},
        {"no numbers", {3, 4}, "no numbers"},
        {"ends in %", {1}, "ends in %"},
        {"", {}, ""},
    };
    for (const FillCase& c : cases) {
        EXPECT_EQ(fillDataText(c.pattern, c.values), c.expected) << c.pattern;
    }
}

}  // namespace
