/*
 * Checks that Random is repeatable and stays in range. Equal seeds must give equal sequences,
 * floats lie from 0 up to but not including 1, and integer ranges include both ends. The shared
 * engine goes back to the default seed on its own reset and on a registry reset; a freshly built
 * Random serves as the reference for that sequence.
 */
#include "engine/base/Random.h"

#include "engine/base/ResetRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <set>
#include <vector>

using engine::Random;

namespace {

// Drawing advances the generator, so two calls on the same one give successive stretches of its
// sequence.
std::vector<int> draws(Random& random, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.nextInt(0, 1000000));
    }
    return values;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random first(42);
    Random second(7);
    // Seeding must replace the state left by the constructor's 7 completely.
    second.seed(42);
    EXPECT_EQ(draws(first, 50), draws(second, 50));

    Random other(43);
    Random again(42);
    EXPECT_NE(draws(other, 50), draws(again, 50));
}

TEST(RandomTest, FloatsStayInTheHalfOpenUnitInterval) {
    Random random(1);
    // Both start at the opposite end, so the first draw replaces them. The checks after the loop
    // then show that the draws reach close to 0 and to 1.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float value = random.nextFloat();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

// The expected limits are separate from the arguments because bounds may come in the wrong order:
// 5 to 3 draws from 3 to 5.
struct RangeCase {
    int low;
    int high;
    int expectedMin;
    int expectedMax;
};

// The case's name in the test's name.
void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << c.low << " to " << c.high;
}

class RandomRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandomRangeTest, IntsCoverBothEndsAndNothingOutside) {
    const RangeCase& c = GetParam();
    Random random(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.nextInt(c.low, c.high);
        ASSERT_GE(value, c.expectedMin);
        ASSERT_LE(value, c.expectedMax);
        seen.insert(value);
    }
    // Only narrow ranges can be expected to show both ends in 2000 draws. The difference is taken
    // in long long because INT_MAX minus INT_MIN overflows an int.
    if (static_cast<long long>(c.expectedMax) - c.expectedMin < 10) {
        EXPECT_EQ(*seen.begin(), c.expectedMin);
        EXPECT_EQ(*seen.rbegin(), c.expectedMax);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomRangeTest,
                         ::testing::Values(RangeCase{3, 5, 3, 5}, RangeCase{5, 3, 3, 5},
                                           RangeCase{-2, 2, -2, 2}, RangeCase{7, 7, 7, 7},
                                           RangeCase{INT_MIN, INT_MAX, INT_MIN, INT_MAX}));

TEST(RandomTest, ResetReseedsTheSharedEngineWithTheDefaultSeed) {
    Random& shared = Random::getInstance();
    Random reference;
    const std::vector<int> expected = draws(reference, 20);

    shared.seed(99);
    // Moves the shared engine away from the start of its sequence, so that matching the reference
    // depends on the reset.
    draws(shared, 5);
    Random::reset();
    EXPECT_EQ(draws(shared, 20), expected);
}

TEST(RandomTest, EveryRegistryResetReseedsTheSharedEngine) {
    Random reference;
    const std::vector<int> expected = draws(reference, 20);
    for (int round = 0; round < 2; ++round) {
        Random::getInstance().seed(99);
        engine::ResetRegistry::resetAll();
        EXPECT_EQ(draws(Random::getInstance(), 20), expected) << "round " << round;
    }
}

}  // namespace
