#include <gtest/gtest.h>

#include "engine/base/ResetRegistry.h"

namespace {

// Every engine singleton and game cache registers its reset when it is made or filled; running
// them all around each test lets a suite pass run whole, in any order, as well as one test a
// process.
class ResetAroundEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::ResetRegistry::resetAll(); }
    void OnTestEnd(const ::testing::TestInfo&) override { engine::ResetRegistry::resetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAroundEachTest());
    return RUN_ALL_TESTS();
}
