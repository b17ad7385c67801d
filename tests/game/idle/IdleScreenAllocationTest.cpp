// Every heap allocation of this test program is counted, so that the menus' screens can be shown
// to make none once they have been open a second.
#include <gtest/gtest.h>

#include "benchmarks/CountingAllocator.h"
#include "engine/base/FreeLists.h"
#include "support/IdleScreens.h"

namespace {

class IdleScreenAllocationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!engine::FreeLists::kEnabled) {
            GTEST_SKIP() << "the free lists are off under the address sanitizer";
        }
    }
};

// One walk over the screens in their order (the stage map takes the title screen away, so the
// windows over it come first): each opened, given a second, then counted over ten seconds.
TEST_F(IdleScreenAllocationTest, AScreenOpenASecondAllocatesNothingWhileIdle) {
    idle_screens::Menus& menus = idle_screens::Menus::get();
    ASSERT_NE(idle_screens::Menus::title(), nullptr) << "the title screen did not open";
    ASSERT_GT(counting_allocator::allocations.load(), 0u) << "the counting allocator is not in use";
    for (const idle_screens::Screen& screen : idle_screens::screens()) {
        SCOPED_TRACE(screen.what);
        engine::Node* opened = menus.open(screen);
        ASSERT_NE(opened, nullptr);
        menus.settle();
        if (screen.underWay != nullptr) {
            ASSERT_TRUE(screen.underWay(opened)) << "nothing under way when the measure starts";
        }
        int allocatingFrames = 0;
        for (int frame = 0; frame < screen.measured; ++frame) {
            const unsigned long long before = counting_allocator::allocations.load();
            menus.frame();
            allocatingFrames += counting_allocator::allocations.load() != before ? 1 : 0;
        }
        EXPECT_TRUE(menus.stillOpen(screen, opened));
        if (screen.underWay != nullptr) {
            EXPECT_TRUE(screen.underWay(opened)) << "over before the measure ends";
        }
        EXPECT_EQ(allocatingFrames, 0) << "frames that allocated";
        menus.close(screen, opened);
    }
}

}  // namespace
