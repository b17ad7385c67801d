// Every heap allocation of this test program is counted, so that a battle's frames can be shown to
// make none once its loading is over.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "AudioUtil.h"
#include "Global.h"
#include "MyPlane.h"
#include "MyUtil.h"
#include "PassProperty.h"
#include "PlaneLayer.h"
#include "StageLoading.h"
#include "UIScene.h"
#include "benchmarks/CountingAllocator.h"
#include "engine/base/FreeLists.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "engine/testing/Host.h"

namespace {

// Stage 1 brings the most enemies of the shipped stages.
constexpr int kStage = 1;
constexpr int kLoadingFrames = 600;
// The battle's first fifteen seconds still bring in its enemies and grow its muzzle particles.
constexpr int kPoolFillFrames = 900;
// The fighter uses each of its ready slot skills every ten seconds, as a player does, with uses
// enough for both battles.
constexpr int kSkillTapFrames = 600;
constexpr int kSkillUsesGiven = 50;
constexpr int kFirstSkill = 100;
constexpr int kLastSkill = 104;
constexpr int kLongestBattleFrames = 36000;

// The shipped content in a save folder of its own, as a player past the first battle's tutorial,
// with the one scene running and the launch's shared sheets and armatures loaded.
class SteadyBattleAllocationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!engine::FreeLists::kEnabled) {
            GTEST_SKIP() << "the free lists are off under the address sanitizer";
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "steady-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        saves = pattern;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(std::string(CONTENT_DIR) + "/");
        files->setSearchPaths({"json"});
        files->setWritablePath(saves + "/");
        MyUtil::isEncoding = true;
        engine::SettingsStore::getInstance()->setBoolForKey("isXinShou2", false);
        engine::Director::getInstance()->runWithScene(UIScene::getInstance());
        UIScene::getInstance()->loadGlobalResource();
        AudioUtil::setEffectState(true);
        for (int sid = kFirstSkill; sid <= kLastSkill; ++sid) {
            MyUtil::subActivateSkillNum(sid, -kSkillUsesGiven);
        }
    }

    void TearDown() override {
        endBattle();
        MyUtil::isEncoding = false;
        std::error_code ignored;
        std::filesystem::remove_all(saves, ignored);
    }

    // The stage's battle after its sortie, brought in by the battle loading screen.
    PlaneLayer* start(int stage) {
        const PassProperty* record = MyUtil::getPassPropertyById(stage);
        UIScene::getInstance()->addChild(
            StageLoading::createWithParam(stage, record != nullptr ? record->combat : 0,
                                          StageLoading::kStageMode),
            50, UIScene::kLoadingTag);
        host.stepUntil([] { return battle() != nullptr && battle()->battleStarted; },
                       kLoadingFrames);
        return battle();
    }

    // Plays to the stage's end, the fighter out of harm; the frames from `firstCounted` on that
    // allocated, by number.
    std::vector<int> allocatingFrames(PlaneLayer* layer, int firstCounted) {
        std::vector<int> allocating;
        for (int frame = 0; !layer->stageCleared && !layer->gameIsOver; ++frame) {
            if (frame == kLongestBattleFrames) {
                ADD_FAILURE() << "the stage did not end";
                break;
            }
            layer->myPlane->hitInvulnerable = true;
            if (frame % kSkillTapFrames == kSkillTapFrames - 1) {
                useReadySkills(layer);
            }
            const unsigned long long before = counting_allocator::allocations.load();
            host.step(1);
            if (frame >= firstCounted && counting_allocator::allocations.load() != before) {
                allocating.push_back(frame);
            }
        }
        return allocating;
    }

    // A tap on each slot that holds a skill and is not running.
    static void useReadySkills(PlaneLayer* layer) {
        for (int slot = 0; slot < static_cast<int>(layer->skillSlotIds.size()); ++slot) {
            if (layer->skillSlotIds[slot] > 0 && !layer->slotActive[slot]) {
                layer->openCurrentSkill(slot);
            }
        }
    }

    // The battle leaves, and its pools with it, as at the battle's own end.
    void endBattle() {
        if (PlaneLayer* layer = battle()) {
            layer->removeFromParent();
            host.step(1);
        }
        Global::getInstance()->clearBullets();
        Global::getInstance()->clearWarBuffer();
    }

    static PlaneLayer* battle() {
        return dynamic_cast<PlaneLayer*>(
            UIScene::getInstance()->getChildByTag(UIScene::kBattleTag));
    }

    engine::testing::Host host;
    std::string saves;
};

// The first battle warms what a session that has played a while has warm (the tables read, the
// engine's free lists filled); the second, its shots and hit particles made ahead at its loading,
// takes nothing from the heap once its first fifteen seconds are over, to the stage's end. (A wave
// that comes later makes its enemies: on this stage, with the skills used, none does.)
TEST_F(SteadyBattleAllocationTest, ASecondBattleAllocatesNothingOnceItsPoolsAreFull) {
    PlaneLayer* warmUp = start(kStage);
    ASSERT_NE(warmUp, nullptr);
    allocatingFrames(warmUp, kLongestBattleFrames);
    endBattle();

    PlaneLayer* layer = start(kStage);
    ASSERT_NE(layer, nullptr);
    ASSERT_GT(counting_allocator::allocations.load(), 0u) << "the counting allocator is not in use";
    const std::vector<int> allocating = allocatingFrames(layer, kPoolFillFrames);
    EXPECT_TRUE(layer->stageCleared || layer->gameIsOver);
    EXPECT_TRUE(allocating.empty()) << allocating.size() << " frames allocated, the first "
                                    << (allocating.empty() ? -1 : allocating.front());
}

}  // namespace
