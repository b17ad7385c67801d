/*
 * Checks the static Clock in its two modes, following the system time or standing at a fixed time,
 * and the ways back to the system time. Advancing works in both modes: it moves a fixed time and
 * shifts the system time by an offset.
 */
#include "engine/base/Clock.h"

#include "engine/base/ResetRegistry.h"

#include <gtest/gtest.h>

#include <ctime>

using engine::Clock;

namespace {

// The clock is process-wide: every test starts from, and leaves behind, the system clock.
class ClockTest : public ::testing::Test {
  protected:
    void SetUp() override { Clock::reset(); }
    void TearDown() override { Clock::reset(); }
};

TEST_F(ClockTest, ReadsTheSystemClockByDefault) {
    EXPECT_FALSE(Clock::isFixed());
    // The two readings happen at different moments and time() counts whole seconds, hence the
    // tolerance of 2.
    EXPECT_NEAR(Clock::now(), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST_F(ClockTest, FixedTimeStandsStillUntilAdvanced) {
    Clock::setFixedTime(1700000000.0);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_DOUBLE_EQ(Clock::now(), 1700000000.0);
    EXPECT_DOUBLE_EQ(Clock::now(), 1700000000.0);
    Clock::advance(86400.5);
    EXPECT_DOUBLE_EQ(Clock::now(), 1700086400.5);
}

TEST_F(ClockTest, AdvancingTheSystemClockAddsAnOffsetThatSwitchingBackClears) {
    Clock::advance(3600.0);
    EXPECT_NEAR(Clock::now() - static_cast<double>(std::time(nullptr)), 3600.0, 2.0);

    Clock::setFixedTime(10.0);
    // Had the earlier 3600 seconds survived the switch, the last check would be off by an hour.
    Clock::useSystemTime();
    EXPECT_FALSE(Clock::isFixed());
    EXPECT_NEAR(Clock::now(), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST_F(ClockTest, ResetReturnsToTheSystemClock) {
    Clock::setFixedTime(5.0);
    Clock::reset();
    EXPECT_FALSE(Clock::isFixed());
    EXPECT_NEAR(Clock::now(), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST_F(ClockTest, EveryRegistryResetReturnsToTheSystemClock) {
    // The second round shows that the clock is still reset after a first resetAll has already run.
    for (int round = 0; round < 2; ++round) {
        Clock::setFixedTime(5.0);
        engine::ResetRegistry::resetAll();
        EXPECT_FALSE(Clock::isFixed()) << "round " << round;
    }
}

}  // namespace
