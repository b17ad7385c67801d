#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/MissingAssets.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/JavaBridge.h"
#include "engine/testing/Host.h"
#include "game/app/AudioUtil.h"
#include "game/app/UIScene.h"
#include "game/data/MyUtil.h"
#include "support/AudioLog.h"

// A fresh engine on the screens' fixture content (plain tables, the widget sheet, the frame's
// effect export) with an empty running scene.
class ScreensFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(std::string(FIXTURES_DIR) + "/screens");
        files->setSearchPaths({"json"});
        MyUtil::isEncoding = false;
        AudioUtil::effect = true;
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/widgets.plist");
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
            "animation/ui/uieff/gd_ui_eff_a.ExportJson");
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }

    engine::Size visibleSize() const { return engine::Director::getInstance()->getVisibleSize(); }
    engine::Vec2 centre() const {
        const engine::Size size = visibleSize();
        return engine::Vec2(size.width / 2, size.height / 2);
    }

    static std::vector<std::string> playedEffects() { return AudioLog::playedEffects(); }

    engine::testing::Host host;
    engine::Scene* scene = nullptr;
};

// The screens' fixture content (loading animation, battle and menu exports and sheets, stage
// scripts, enemy table) with the one scene running.
class OneSceneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(std::string(FIXTURES_DIR) + "/screens");
        files->setSearchPaths({"json"});
        MyUtil::isEncoding = false;
        AudioUtil::effect = true;
        ui = UIScene::getInstance();
        engine::Director::getInstance()->runWithScene(ui);
    }

    // Runs frames until the predicate holds; the frames it took.
    int framesUntil(const std::function<bool()>& predicate, int maxFrames = 600) {
        const uint64_t start = host.getFrame();
        EXPECT_TRUE(host.stepUntil(predicate, maxFrames));
        return static_cast<int>(host.getFrame() - start);
    }

    int childrenTagged(int tag) const {
        int count = 0;
        for (const engine::Node* child : ui->getChildren()) {
            count += child->getTag() == tag ? 1 : 0;
        }
        return count;
    }

    static std::vector<std::string> playedEffects() { return AudioLog::playedEffects(); }

    // The movement of the loading animation of a loading screen.
    static std::string loadingMovement(engine::Node* screen) {
        for (engine::Node* child : screen->getChildren()) {
            if (auto* armature = dynamic_cast<engine::Armature*>(child)) {
                if (armature->getArmatureName() == "loading") {
                    return armature->getAnimation()->getCurrentMovementID();
                }
            }
        }
        return "";
    }

    // The level names reported to the statistics bridge, with their event codes.
    std::vector<std::pair<std::string, int>> levelEvents() const {
        std::vector<std::pair<std::string, int>> events;
        for (const engine::JavaCall& call : host.getBridgeLog()) {
            if (call.methodName == "startEvent" && call.arguments.size() == 2) {
                events.emplace_back(std::get<std::string>(call.arguments[0]),
                                    std::get<int>(call.arguments[1]));
            }
        }
        return events;
    }

    engine::testing::Host host;
    UIScene* ui = nullptr;
};
