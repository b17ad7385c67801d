#include <gtest/gtest.h>

#include <string>

#include "SaveChanges.h"

namespace {

TEST(SaveChangesTest, DescribesOnlyWhatChangedInTheAfterOrderThenWhatWentMissing) {
    struct Case {
        SaveChanges::Snapshot before;
        SaveChanges::Snapshot after;
        std::string text;
    };
    const Case cases[] = {
        {{}, {}, "none"},
        {{{"goldNum", 10000}, {"bag 101", 2}}, {{"goldNum", 10000}, {"bag 101", 2}}, "none"},
        {{{"goldNum", 10000}, {"stages passed", 0}},
         {{"stages passed", 1}, {"stage 1 stars", 3}, {"goldNum", 10450}},
         "stages passed 0 -> 1, stage 1 stars 0 -> 3, goldNum 10000 -> 10450"},
        // A name that is gone counts as 0, and a new one at 0 is no change.
        {{{"bag 101", 2}, {"bag 102", 1}}, {{"bag 102", 1}, {"bag 103", 0}}, "bag 101 2 -> 0"},
        {{{"goldNum", 30000}}, {{"goldNum", 0}}, "goldNum 30000 -> 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveChanges::describe(c.before, c.after), c.text) << c.text;
    }
}

}  // namespace
