/*
 * Checks the one-line text that SaveChanges makes of two snapshots, each a list of named numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "SaveChanges.h"

namespace {

TEST(SaveChangesTest, DescribesWhatChangedCameOrWentInTheAfterOrderThenWhatWent) {
    struct Case {
        SaveChanges::Snapshot before;
        SaveChanges::Snapshot after;
        std::string text;
    };
    // Order alone is no change, as the second case shows. In the third, goldNum comes last because
    // the after list has it last, and the untouched "bag 102" of the fourth is left out.
    const Case cases[] = {
        {{}, {}, "none"},
        {{{"goldNum", 10000}, {"bag 101", 2}}, {{"bag 101", 2}, {"goldNum", 10000}}, "none"},
        {{{"goldNum", 10000}, {"stages passed", 0}},
         {{"stages passed", 1}, {"stage 1 stars", 3}, {"goldNum", 10450}},
         "stages passed 0 -> 1, stage 1 stars new 3, goldNum 10000 -> 10450"},
        // A record written for the first time shows even at 0; one that went is named.
        {{{"bag 101", 2}, {"bag 102", 1}},
         {{"bag 102", 1}, {"bag 103", 0}},
         "bag 103 new 0, bag 101 gone, was 2"},
        {{{"goldNum", 30000}}, {{"goldNum", 0}}, "goldNum 30000 -> 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveChanges::describe(c.before, c.after), c.text) << c.text;
    }
}

}  // namespace
