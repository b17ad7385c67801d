// Every heap allocation of this test program is counted, so that a battle's frames can be shown to
// make none once its pools are full.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "PlaneLayer.h"
#include "benchmarks/CountingAllocator.h"
#include "engine/base/FreeLists.h"
#include "support/StageBattles.h"

namespace {

// Stage 1 brings the most enemies of the shipped stages.
constexpr int kStage = 1;
// The battle's first fifteen seconds still bring in its enemies and grow its muzzle particles.
constexpr int kPoolFillFrames = 900;
constexpr int kLongestBattleFrames = 36000;

class SteadyBattleAllocationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!engine::FreeLists::kEnabled) {
            GTEST_SKIP() << "the free lists are off under the address sanitizer";
        }
        battles.emplace();
        stage_battles::giveSkillUses();
    }

    // Plays to the stage's end as a player would, out of harm; the frames from `firstCounted` on
    // that allocated, by number.
    std::vector<int> allocatingFrames(PlaneLayer* layer, int firstCounted) {
        std::vector<int> allocating;
        for (int frame = 0; !layer->stageCleared && !layer->gameIsOver; ++frame) {
            if (frame == kLongestBattleFrames) {
                ADD_FAILURE() << "the stage did not end";
                break;
            }
            const unsigned long long before = counting_allocator::allocations.load();
            stage_battles::playFrame(*battles, layer, frame);
            if (frame >= firstCounted && counting_allocator::allocations.load() != before) {
                allocating.push_back(frame);
            }
        }
        return allocating;
    }

    std::optional<stage_battles::StageBattles> battles;
};

// The first battle warms what a session that has played a while has warm (the tables read, the
// engine's free lists filled); the second, its shots and hit particles made ahead at its loading,
// takes nothing from the heap once its first fifteen seconds are over, to the stage's end. (A wave
// that comes later makes its enemies: on this stage, with the skills used, none does.)
TEST_F(SteadyBattleAllocationTest, ASecondBattleAllocatesNothingOnceItsPoolsAreFull) {
    PlaneLayer* warmUp = battles->start(kStage);
    ASSERT_NE(warmUp, nullptr);
    allocatingFrames(warmUp, kLongestBattleFrames);
    battles->endBattle();

    PlaneLayer* layer = battles->start(kStage);
    ASSERT_NE(layer, nullptr);
    ASSERT_GT(counting_allocator::allocations.load(), 0u) << "the counting allocator is not in use";
    const std::vector<int> allocating = allocatingFrames(layer, kPoolFillFrames);
    EXPECT_TRUE(layer->stageCleared || layer->gameIsOver);
    EXPECT_TRUE(allocating.empty()) << allocating.size() << " frames allocated, the first "
                                    << (allocating.empty() ? -1 : allocating.front());
}

}  // namespace
