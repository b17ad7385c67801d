/*
 * Compares a SmallVector that has inline room for two ints with a std::vector given the same
 * values, while it grows and after its tail is cut off. Each comparison goes through the
 * iterators, so they are checked along with the contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/base/SmallVector.h"

namespace {

using engine::SmallVector;

std::vector<int> contents(const SmallVector<int, 2>& values) {
    return std::vector<int>(values.begin(), values.end());
}

// Across the move from the inline room to a block, and through several growths of the block.
TEST(SmallVectorTest, KeepsItsElementsInOrderWhileGrowingPastTheInlineRoom) {
    SmallVector<int, 2> values;
    std::vector<int> model;
    for (int i = 0; i < 40; ++i) {
        values.push_back(i * 3);
        model.push_back(i * 3);
        ASSERT_EQ(contents(values), model) << "after " << i + 1;
    }
    values[5] = -1;
    EXPECT_EQ(values[5], -1);
}

TEST(SmallVectorTest, DropsTheTailThatRemoveIfLeavesInlineAndInABlock) {
    // Two elements fit inline, nine need a block.
    for (int count : {2, 9}) {
        SmallVector<int, 2> values;
        for (int i = 0; i < count; ++i) {
            values.push_back(i);
        }
        // remove_if moves the kept values to the front and returns their new end; eraseFrom drops
        // the rest. Of 0 to 8, the values 1, 3, 5 and 7 remain.
        values.eraseFrom(
            std::remove_if(values.begin(), values.end(), [](int v) { return v % 2 == 0; }));
        std::vector<int> odd;
        for (int i = 1; i < count; i += 2) {
            odd.push_back(i);
        }
        EXPECT_EQ(contents(values), odd) << count << " elements";
        // A push after the cut must land directly behind the kept values.
        values.push_back(100);
        EXPECT_EQ(values[values.size() - 1], 100);
    }
}

}  // namespace
