#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"
#include "game/app/GameApplication.h"
#include "game/app/LogoScene.h"
#include "game/app/UIScene.h"
#include "game/data/MyUtil.h"

// The game installed on a device of its own: the built content pack and an empty save folder,
// launched the way the platform launches it. A relaunch stands for a new process on the same
// device: the engine starts from nothing and the profile is read again from the save folder.
class GameLaunchFixture : public ::testing::Test {
  public:
    // 08:00 on a day in UTC+8.
    static constexpr double kFirstDay = 1767225600.0;
    static constexpr double kOneDay = 86400.0;

  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "game-launch-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        saveDir = pattern;
        useFolders();
    }

    void TearDown() override {
        application.reset();
        std::error_code ignored;
        std::filesystem::remove_all(saveDir, ignored);
    }

    void useFolders() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(CONTENT_DIR);
        files->setWritablePath(saveDir);
    }

    bool launch() {
        application = std::make_unique<GameApplication>();
        return host.launch(*application);
    }

    bool relaunch(double clockTime) {
        application.reset();
        host.reset();
        engine::Clock::setFixedTime(clockTime);
        useFolders();
        return launch();
    }

    static LogoScene* runningLogo() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (scene == nullptr || scene->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<LogoScene*>(scene->getChildren().front());
    }

    static engine::Vec2 screenCentre() { return engine::Vec2(240, 427); }

    // Waits for the intro and taps; true once the one scene is running.
    bool leaveLogo() {
        if (!host.stepUntil([] { return runningLogo() != nullptr && runningLogo()->isReady(); },
                            600)) {
            return false;
        }
        host.tap(screenCentre());
        return host.stepUntil(
            [] {
                return engine::Director::getInstance()->getRunningScene() ==
                       UIScene::existingInstance();
            },
            10);
    }

    engine::testing::Host host;
    std::unique_ptr<GameApplication> application;
    std::string saveDir;
};
