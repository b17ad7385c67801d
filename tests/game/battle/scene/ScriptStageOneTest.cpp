#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ShippedContent.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "engine/testing/Host.h"
#include "game/app/StageLoading.h"
#include "game/app/UIScene.h"
#include "game/battle/enemies/EnemyFixture.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/scene/GameResultLayer.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/BackgroudModel.h"
#include "game/data/BarrageInfo.h"
#include "game/data/BulletModel.h"
#include "game/data/GPlane.h"
#include "game/data/MissileInfo.h"
#include "game/data/MyUtil.h"
#include "game/data/StageInfo.h"
#include "game/data/Track.h"

namespace {

struct StageOnePlay;

// Our stage 1 from the shipped, scrambled pack, from its loading screen on, as the stage map
// starts it.
class ScriptStageOneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "stage1-XXXXXX").string();
        saves = mkdtemp(pattern.data());
        useShippedContent(saves.string());
        engine::SettingsStore::getInstance()->setBoolForKey("isXinShou2", false);
    }

    void TearDown() override {
        PlaneLayer::openTalk = false;
        std::error_code ignored;
        std::filesystem::remove_all(saves, ignored);
    }

    PlaneLayer* battle() const {
        return dynamic_cast<PlaneLayer*>(ui->getChildByTag(PlaneLayer::kBattleTag));
    }

    engine::Node* body() const { return battle()->myPlane->host->getShowSprite(); }

    static GameResultLayer* resultDialog(const PlaneLayer& layer) {
        for (engine::Node* child : layer.getChildren()) {
            if (auto* result = dynamic_cast<GameResultLayer*>(child)) {
                return result;
            }
        }
        return nullptr;
    }

    // The random picks of the battle and of the engine, as the host seeds them.
    static void reseed(unsigned int seed) {
        std::srand(seed);
        engine::Random::getInstance().seed(seed);
    }

    StageOnePlay play(int stagePower);

    std::filesystem::path saves;
    engine::testing::Host host;
    UIScene* ui = nullptr;
};

// Four plain waves: the first battle's last prompt comes with the fourth.
TEST_F(ScriptStageOneTest, OurScriptHasFourWavesAFleetARampAShakeAndOurBoss) {
    const auto groups = MyUtil::getStageListInfo("stage/stage01.json");
    ASSERT_NE(groups, nullptr);
    ASSERT_EQ(groups->size(), 5u);
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ((*groups)[g]->kind, 0) << g;
        EXPECT_FALSE((*groups)[g]->entries->empty()) << g;
    }
    const StageModel& boss = *groups->back();
    EXPECT_EQ(boss.kind, 1);
    EXPECT_EQ(boss.bossWeaponSet, 2);
    ASSERT_EQ(boss.entries->size(), 1u);
    EXPECT_EQ(boss.entries->front()->pid, 1950);
    EXPECT_GE(boss.entries->front()->hpBars, 1);
    EXPECT_GE(boss.entries->front()->anins->size(), 2u) << "a boss of kind 4 plays an intro";
    EXPECT_NE(boss.shakeIds, nullptr);
    const StageModel& second = *(*groups)[1];
    EXPECT_FLOAT_EQ(second.fleetDelay, 2);
    ASSERT_EQ(second.fleetIds->size(), 1u);
    EXPECT_NE(MyUtil::getFleetById(second.fleetIds->front()), nullptr);
    EXPECT_NE(second.speedTimes, nullptr);
    const BackgroudModel* background = StageInfo::getInstance()->bgModel;
    ASSERT_NE(background, nullptr);
    ASSERT_EQ(background->layerImages->size(), 1u);
    ASSERT_EQ(background->decoImages1->size(), 1u);
    for (const std::string& picture :
         {background->layerImages->front(), background->decoImages1->front()}) {
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist("images/" + picture)) << picture;
    }
}

// What one play of our stage 1 showed.
struct StageOnePlay {
    bool followed = true;
    int highestGroup = -1;
    bool fleetCame = false;
    std::size_t enemiesSeen = 0;
    // Per enemy by plane id, the farthest it got from where it was first seen.
    std::vector<std::pair<int, float>> flown;
    bool won = false;
    bool lost = false;
    // Stars of the result dialog the battle opened; -1 when it opened none.
    int resultStars = -1;
};

// The fighter sweeps under the waves by drags through the touch dispatch while the script plays,
// until the battle's result dialog is up or four minutes have gone.
StageOnePlay ScriptStageOneTest::play(int stagePower) {
    StageOnePlay seen;
    ui = UIScene::getInstance();
    engine::Director::getInstance()->runWithScene(ui);
    host.step();
    ui->addChild(StageLoading::createWithParam(1, stagePower, StageLoading::kStageMode), 500,
                 UIScene::kLoadingTag);
    if (!host.stepUntil([this] { return battle() != nullptr; }, 600) ||
        battle()->myPlane == nullptr) {
        ADD_FAILURE() << "no battle with a fighter";
        return seen;
    }
    const engine::RefPtr<PlaneLayer> layer(battle());
    std::map<EnemyPlane*, std::pair<engine::RefPtr<EnemyPlane>, engine::Vec2>> firstSeen;
    std::map<EnemyPlane*, float> flown;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    bool fingerDown = false;
    constexpr int kFrameLimit = 240 * 60;
    for (int frame = 0; frame < kFrameLimit && resultDialog(*layer) == nullptr; ++frame) {
        // Touches are taken only while the fighter lives and the battle is not frozen.
        if (!layer->battleFrozen && layer->myPlane->alive && frame % 20 == 0) {
            const float x = visible.width / 2 + 180 * std::sin(static_cast<float>(frame) / 200);
            const engine::Vec2 target(x, 150);
            if (!fingerDown) {
                host.touchDown(body()->getPosition());
                fingerDown = true;
            }
            host.touchMove(target);
            if (layer->myPlane->getPlaneDirection() == DIRECTION_NORMAL) {
                seen.followed = seen.followed && body()->getPosition().distance(target) < 1;
            }
        }
        host.step();
        for (EnemyPlane* enemy : Global::getInstance()->enemyPlanes) {
            auto found = firstSeen.find(enemy);
            if (found == firstSeen.end()) {
                firstSeen.emplace(
                    enemy, std::make_pair(engine::RefPtr<EnemyPlane>(enemy), enemy->getPosition()));
                continue;
            }
            flown[enemy] =
                std::max(flown[enemy], enemy->getPosition().distance(found->second.second));
        }
        seen.highestGroup = std::max(seen.highestGroup, static_cast<int>(layer->groupIndex));
        seen.fleetCame = seen.fleetCame || layer->fleetActive;
    }
    if (fingerDown) {
        host.touchUp();
    }
    seen.enemiesSeen = firstSeen.size();
    for (const auto& [enemy, distance] : flown) {
        seen.flown.emplace_back(enemy->planeId, distance);
    }
    seen.won = layer->stageCleared;
    seen.lost = layer->gameIsOver;
    if (const GameResultLayer* result = resultDialog(*layer)) {
        seen.resultStars = result->stars;
    }
    // The battle leaves the one scene as the way back to the menus takes it off.
    layer->removeFromParent();
    host.step();
    return seen;
}

// The recommended power is above the fighter's: its hits hurt and the fighter may be lost.
TEST_F(ScriptStageOneTest, PlaysHeadlesslyUnderASteeredFighter) {
    const StageOnePlay seen = play(500);
    EXPECT_TRUE(seen.followed) << "the body follows the finger";
    EXPECT_EQ(seen.highestGroup, 4) << "every wave played and the boss came";
    EXPECT_TRUE(seen.fleetCame);
    EXPECT_GE(seen.enemiesSeen, 15u) << "four waves of three, a fleet of two and the boss";
    for (const auto& [planeId, moved] : seen.flown) {
        EXPECT_GT(moved, 100) << "plane " << planeId << " flew its track";
    }
    ASSERT_NE(seen.resultStars, -1) << "the battle ends in its result dialog";
    EXPECT_NE(seen.won, seen.lost);
    EXPECT_EQ(seen.resultStars > 0, seen.won);
}

class ScriptStageOneSeedTest : public ScriptStageOneTest,
                               public ::testing::WithParamInterface<unsigned int> {};

// A stage of no recommended power takes nothing from the fighter with its fire: whatever the
// random picks, the boss dies, the stage is won and the success dialog opens.
TEST_P(ScriptStageOneSeedTest, EndsInTheSuccessDialogOnceTheBossDies) {
    reseed(GetParam());
    const StageOnePlay seen = play(0);
    EXPECT_TRUE(seen.followed);
    EXPECT_TRUE(seen.won);
    EXPECT_FALSE(seen.lost);
    EXPECT_EQ(seen.resultStars, 3);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ScriptStageOneSeedTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
