// Every heap allocation of this test program is counted, so that a battle's frames can be shown to
// make none once its pools are full.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "benchmarks/CountingAllocator.h"
#include "engine/base/FreeLists.h"
#include "game/battle/scene/PlaneLayer.h"
#include "support/StageBattles.h"

namespace {

constexpr int kLongestBattleFrames = 36000;

// One shipped stage, by id.
class SteadyBattleAllocationTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        if (!engine::FreeLists::kEnabled) {
            GTEST_SKIP() << "the free lists are off under the address sanitizer";
        }
        battles.emplace();
        stage_battles::giveSkillUses();
    }

    // Opens the stage's battle loading screen and plays to the stage's end as a player would, out
    // of harm; the frames that allocated from the one after the battle layer is built on, by
    // number counted from the loading screen's first frame. False when the battle did not start
    // or did not end.
    bool play(std::vector<int>& allocating) {
        battles->load(GetParam());
        int frame = 0;
        bool built = false;
        for (; !stage_battles::StageBattles::started(); ++frame) {
            if (frame == stage_battles::kLoadingFrames) {
                return false;
            }
            const unsigned long long before = counting_allocator::allocations.load();
            battles->host.step(1);
            if (built && counting_allocator::allocations.load() != before) {
                allocating.push_back(frame);
            }
            built = stage_battles::StageBattles::battle() != nullptr;
        }
        PlaneLayer* layer = stage_battles::StageBattles::battle();
        for (int played = 0; !layer->stageCleared && !layer->gameIsOver; ++played, ++frame) {
            if (played == kLongestBattleFrames) {
                return false;
            }
            const unsigned long long before = counting_allocator::allocations.load();
            stage_battles::playFrame(*battles, layer, played);
            if (counting_allocator::allocations.load() != before) {
                allocating.push_back(frame);
            }
        }
        return true;
    }

    std::optional<stage_battles::StageBattles> battles;
};

// The first battle warms what a session that has played a while has warm (the tables read, the
// engine's free lists and runners grown); the second, its shots, particles and lists made ahead
// at its loading, takes nothing from the heap from the frame after its battle layer is built to
// the stage's end.
TEST_P(SteadyBattleAllocationTest, ASecondBattleAllocatesNothingAfterItsBuild) {
    std::vector<int> warmUp;
    ASSERT_TRUE(play(warmUp)) << "the warm-up battle did not start or did not end";
    battles->endBattle();

    ASSERT_GT(counting_allocator::allocations.load(), 0u) << "the counting allocator is not in use";
    std::vector<int> allocating;
    ASSERT_TRUE(play(allocating)) << "the battle did not start or did not end";
    EXPECT_TRUE(allocating.empty()) << allocating.size() << " frames allocated, the first "
                                    << (allocating.empty() ? -1 : allocating.front());
}

INSTANTIATE_TEST_SUITE_P(ShippedStages, SteadyBattleAllocationTest,
                         ::testing::ValuesIn(stage_battles::shippedStages()),
                         [](const ::testing::TestParamInfo<int>& stage) {
                             return "Stage" + std::to_string(stage.param);
                         });

}  // namespace
