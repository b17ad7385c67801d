#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SaveStore.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "engine/testing/Host.h"
#include "game/app/AudioUtil.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/data/MyUtil.h"
#include "game/data/OwnedFighter.h"
#include "game/menu/FirstShowLayer.h"

// A fresh engine on the plain content pack with the title screen's sheet loaded and a writable
// folder of its own, removed when the test ends. The one scene is created only on request, so
// that a test can prepare the profile first.
class SceneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "scene-XXXXXX").string();
        saveDir = mkdtemp(pattern.data());
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(std::string(PLAIN_CONTENT_DIR) + "/");
        files->setSearchPaths({"json"});
        files->setWritablePath(saveDir.string() + "/");
        AudioUtil::effect = true;
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        for (const char* sheet : {"images/ui/firstshow.plist", "images/ui/main_ui100.plist",
                                  "images/ui/main_ui101.plist", "images/ui/num1.plist"}) {
            frames->addSpriteFramesWithFile(sheet);
        }
        // Frames of sizes the tests rely on, in place of art the sheets may not carry.
        addFrame("fjfh20_1.png", 150, 80);
        addFrame("fjfh20_2.png", 150, 80);
        addFrame("fjfh21_1.png", 150, 80);
        addFrame("fjfh21_2.png", 150, 80);
        addFrame("qg_bg2.png", 300, 60);
        for (int digit = 0; digit <= 9; ++digit) {
            addFrame("num2_" + std::to_string(digit) + ".png", 14.0f + digit, 22);
        }
    }

    static void addFrame(const std::string& name, float width, float height) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(nullptr, engine::Rect(0, 0, width, height)),
            name);
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(saveDir, ignored);
    }

    // The one scene, running; with the title screen when asked.
    UIScene* runScene(bool withTitle) {
        UIScene* scene = UIScene::getInstance();
        engine::Director::getInstance()->runWithScene(scene);
        if (withTitle) {
            scene->initLayer(false);
        }
        host.step();
        return scene;
    }

    // After the first launch: gold changes refresh the screens.
    static void markLaunched() {
        engine::SettingsStore::getInstance()->setBoolForKey("fir", false);
    }

    // Every guide done, so that the back key counts.
    static void finishGuides() {
        engine::SettingsStore* settings = engine::SettingsStore::getInstance();
        for (int step = 1; step <= 5; ++step) {
            settings->setBoolForKey("isXinShou" + std::to_string(step), false);
        }
    }

    // The armatures of the start page, the chapter chooser and the dialog frames' effects.
    static void loadMenuArmatures() {
        engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
        for (const char* file :
             {"animation/ui/main_ui_tx.ExportJson", "animation/ui/gkeff/gk_ui100_eff.ExportJson",
              "animation/ui/battle_map_ui.ExportJson",
              "animation/ui/uieff/gd_ui_eff_a.ExportJson"}) {
            armatures->addArmatureFileInfo(file);
        }
    }

    // A save that owns only these fighters' pieces, the four of each (fid, fid + 100, ...).
    void ownOnly(const std::vector<int>& fighters) const {
        std::string rows;
        for (const int fid : fighters) {
            for (int piece = fid; piece < fid + 400; piece += 100) {
                rows += (rows.empty() ? "" : ",") + std::string("{\"fid\":") +
                        std::to_string(piece) + ",\"curLv\":1,\"star\":1}";
            }
        }
        writeSave("tb_fighter0.json", "[" + rows + "]");
    }

    // The disk as the game left it: what the game saved is written out first.
    std::string readSave(const std::string& name) const {
        engine::SaveStore::getInstance()->drain();
        std::ifstream in(saveDir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void writeSave(const std::string& name, const std::string& text) const {
        engine::SaveStore::getInstance()->drain();
        std::ofstream(saveDir / name, std::ios::binary) << text;
    }

    // The uses left of the skill; -1 for a skill the player lacks.
    static int skillUses(int sid) {
        for (const SkillModel& skill : MyUtil::getUserSkillModel()) {
            if (skill.sid == sid) {
                return skill.times;
            }
        }
        return -1;
    }

    // The reward pop-ups open on the one scene.
    static std::vector<PlaneUpgradeBGLayer*> popUps() {
        std::vector<PlaneUpgradeBGLayer*> found;
        for (engine::Node* child : UIScene::getInstance()->getChildren()) {
            if (child->getName() == FirstShowLayer::kRewardPopUpName) {
                found.push_back(dynamic_cast<PlaneUpgradeBGLayer*>(child));
            }
        }
        return found;
    }

    // The frame names of a holder's digit sprites, left to right.
    static std::string digitFrames(const engine::Node* holder) {
        std::string frames;
        for (const engine::Node* child : holder->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            if (sprite != nullptr && sprite->getSpriteFrame() != nullptr) {
                frames += (frames.empty() ? "" : " ") + sprite->getSpriteFrame()->getName();
            }
        }
        return frames;
    }

    engine::testing::Host host;
    std::filesystem::path saveDir;
};
