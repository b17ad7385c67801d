#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "BackgroudModel.h"
#include "BarrageInfo.h"
#include "BulletModel.h"
#include "EnemyPlane.h"
#include "GPlane.h"
#include "Global.h"
#include "HostPlane.h"
#include "MissileInfo.h"
#include "MyPlane.h"
#include "MyUtil.h"
#include "PlaneLayer.h"
#include "StageInfo.h"
#include "StageLoading.h"
#include "Track.h"
#include "UIScene.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "engine/testing/Host.h"
#include "game/battle/enemies/EnemyFixture.h"

namespace {

// Our stage 1 from the shipped, scrambled pack, from its loading screen on, as the stage map
// starts it.
class ScriptStageOneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "stage1-XXXXXX").string();
        saves = mkdtemp(pattern.data());
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(std::string(CONTENT_DIR) + "/");
        files->setSearchPaths({"json"});
        files->setWritablePath(saves.string() + "/");
        MyUtil::isEncoding = true;
        dropTablesReadElsewhere();
        engine::SettingsStore::getInstance()->setBoolForKey("isXinShou2", false);
    }

    void TearDown() override {
        PlaneLayer::openTalk = false;
        std::error_code ignored;
        std::filesystem::remove_all(saves, ignored);
    }

    // Tables that earlier tests of this run may have read from their own fixtures.
    static void dropTablesReadElsewhere() {
        EnemyFixture::dropEnemyTables();
        delete MyUtil::trackList;
        MyUtil::trackList = nullptr;
        delete MyUtil::missileList;
        MyUtil::missileList = nullptr;
        if (MyUtil::fleetList != nullptr) {
            for (auto& fleet : *MyUtil::fleetList) {
                delete fleet.second;
            }
            delete MyUtil::fleetList;
            MyUtil::fleetList = nullptr;
        }
    }

    PlaneLayer* battle() const {
        return dynamic_cast<PlaneLayer*>(ui->getChildByTag(PlaneLayer::kBattleTag));
    }

    engine::Node* body() const { return battle()->myPlane->host->getShowSprite(); }

    std::filesystem::path saves;
    engine::testing::Host host;
    UIScene* ui = nullptr;
};

TEST_F(ScriptStageOneTest, OurScriptHasThreeWavesAFleetARampAShakeAndOurBoss) {
    const auto groups = MyUtil::getStageListInfo("stage/stage01.json");
    ASSERT_NE(groups, nullptr);
    ASSERT_EQ(groups->size(), 4u);
    for (int g = 0; g < 3; ++g) {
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

// The fighter sweeps under the waves by drags through the touch dispatch while the script plays,
// until the stage is won or three minutes have gone.
TEST_F(ScriptStageOneTest, PlaysHeadlesslyUnderASteeredFighter) {
    ui = UIScene::getInstance();
    engine::Director::getInstance()->runWithScene(ui);
    host.step();
    ui->addChild(StageLoading::createWithParam(1, 500, StageLoading::kStageMode), 500,
                 UIScene::kLoadingTag);
    ASSERT_TRUE(host.stepUntil([this] { return battle() != nullptr; }, 600));
    PlaneLayer* layer = battle();
    ASSERT_NE(layer->myPlane, nullptr);

    std::map<EnemyPlane*, std::pair<engine::RefPtr<EnemyPlane>, engine::Vec2>> seen;
    std::map<EnemyPlane*, float> flown;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    bool fingerDown = false;
    bool followed = true;
    int highestGroup = -1;
    bool fleetCame = false;
    constexpr int kFrameLimit = 180 * 60;
    for (int frame = 0; frame < kFrameLimit && !layer->stageCleared; ++frame) {
        // The opening hands over to the sortie by the result code the stage-end subject
        // handles; a battle without it is sent on its sortie here.
        if (frame == 120 && layer->groupClock != -1 && !layer->battleStarted) {
            layer->chuji();
        }
        if (!layer->battleFrozen && frame % 20 == 0) {
            const float x = visible.width / 2 + 180 * std::sin(static_cast<float>(frame) / 200);
            const engine::Vec2 target(x, 150);
            if (!fingerDown) {
                host.touchDown(body()->getPosition());
                fingerDown = true;
            }
            host.touchMove(target);
            if (layer->myPlane->getPlaneDirection() == DIRECTION_NORMAL) {
                followed = followed && body()->getPosition().distance(target) < 1;
            }
        }
        host.step();
        for (EnemyPlane* enemy : Global::getInstance()->enemyPlanes) {
            auto found = seen.find(enemy);
            if (found == seen.end()) {
                seen.emplace(
                    enemy, std::make_pair(engine::RefPtr<EnemyPlane>(enemy), enemy->getPosition()));
                continue;
            }
            flown[enemy] =
                std::max(flown[enemy], enemy->getPosition().distance(found->second.second));
        }
        highestGroup = std::max(highestGroup, static_cast<int>(layer->groupIndex));
        fleetCame = fleetCame || layer->fleetActive;
    }
    if (fingerDown) {
        host.touchUp();
    }
    // The battle leaves the one scene as the way back to the menus takes it off.
    layer->removeFromParent();
    host.step();
    EXPECT_TRUE(followed) << "the body follows the finger";
    EXPECT_EQ(highestGroup, 3) << "every wave played and the boss came";
    EXPECT_TRUE(fleetCame);
    EXPECT_GE(seen.size(), 12u) << "three waves of three, a fleet of two and the boss";
    for (const auto& [enemy, moved] : flown) {
        EXPECT_GT(moved, 100) << "plane " << enemy->planeId << " flew its track";
    }
}

}  // namespace
