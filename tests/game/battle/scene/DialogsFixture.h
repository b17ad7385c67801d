#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/resources/SaveStore.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/UIScene.h"
#include "game/battle/runtime/BattleFixture.h"
#include "game/battle/runtime/EnemyMissile.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MyUtil.h"
#include "game/data/PassProperty.h"
#include "support/AudioLog.h"

// A battle layer that only records what the dialogs ask of it. It is built without the battle's
// own set-up, so the dialogs are tested whatever the rest of the battle does.
class BattleDouble : public PlaneLayer {
  public:
    static BattleDouble* create() {
        auto* battle = new BattleDouble();
        battle->engine::Layer::init();
        battle->setTag(kBattleTag);
        battle->autorelease();
        return battle;
    }

    void gameResultBack(bool won, bool firstPass) override {
        resultBacks.emplace_back(won, firstPass);
    }
    void gameOverResultDialog() override {
        ++failureDialogs;
        pausedAtFailureDialog = isPaused();
    }
    void onResultValue(int code) override {
        codes.push_back(code);
        pausedAtCode = isPaused();
    }
    void choosePlaneIndex(int index) override { chosen.push_back(index); }

    std::vector<std::pair<bool, bool>> resultBacks;
    int failureDialogs = 0;
    bool pausedAtFailureDialog = false;
    std::vector<int> codes;
    bool pausedAtCode = false;
    std::vector<int> chosen;

  private:
    BattleDouble() = default;
};

// The one scene running on the plain content pack with an empty save folder of its own, the
// dialogs' effect armatures, digit frames of known sizes, and no drops on any stage unless a test
// gives them.
class DialogsFixture : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "battle-dialogs-XXXXXX").string();
        saveFolder = mkdtemp(pattern.data());
        engine::FileUtils::getInstance()->setWritablePath(saveFolder.string() + "/");
        AudioUtil::effect = true;
        for (const char* file : {"animation/ui/wareff/war_eff_a.ExportJson",
                                 "animation/ui/wareff/war_eff_c.ExportJson"}) {
            engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
        }
        for (int digit = 0; digit <= 9; ++digit) {
            addFrame("num3_" + std::to_string(digit) + ".png", 20, 30);
            addFrame("num4_" + std::to_string(digit) + ".png", 10 + digit, 16);
        }
        addFrame("num4_x.png", 12, 16);
        addFrame("num4_=.png", 14, 16);
        addFrame("main_ui_diamonds.png", 24, 24);
        for (auto& entry : *MyUtil::getPassPropertyInfo()) {
            setDrops(entry.first, {}, {}, {});
        }
        ui = UIScene::getInstance();
        engine::Director::getInstance()->runWithScene(ui);
        host.step();
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(saveFolder, ignored);
    }

    // The stage's drops: ids, amounts and odds in percent, entry by entry. A stage the table lacks
    // gets a record of its own.
    static void setDrops(int stage, std::vector<int> ids, std::vector<int> amounts,
                         std::vector<int> odds) {
        std::map<int, PassProperty*>& table = *MyUtil::getPassPropertyInfo();
        PassProperty*& record = table[stage];
        if (record == nullptr) {
            record = new PassProperty();
            record->gkid = stage;
        }
        record->rewardIds = std::move(ids);
        record->rewardCounts = std::move(amounts);
        record->rewardOdds = std::move(odds);
    }

    BattleDouble* addBattle() {
        BattleDouble* battle = BattleDouble::create();
        ui->addChild(battle, 1);
        return battle;
    }

    // The disk as the game left it: what the game saved is written out first.
    bool hasSave(const std::string& name) const {
        engine::SaveStore::getInstance()->drain();
        return std::filesystem::exists(saveFolder / name);
    }
    std::string readSave(const std::string& name) const {
        engine::SaveStore::getInstance()->drain();
        std::ifstream in(saveFolder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static int setting(const char* key) {
        return engine::SettingsStore::getInstance()->getIntegerForKey(key, -1);
    }

    static bool showsFrame(const engine::Node* node, const std::string& frame) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        engine::SpriteFrame* wanted =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        return sprite != nullptr && wanted != nullptr && sprite->isFrameDisplayed(wanted);
    }

    // The armatures among the node's children that play the movement.
    static std::vector<engine::Armature*> armaturesPlaying(const engine::Node* node,
                                                           const std::string& movement) {
        std::vector<engine::Armature*> found;
        for (engine::Node* child : node->getChildren()) {
            auto* armature = dynamic_cast<engine::Armature*>(child);
            if (armature != nullptr &&
                armature->getAnimation()->getCurrentMovementID() == movement) {
                found.push_back(armature);
            }
        }
        return found;
    }

    static std::vector<std::string> playedEffects() { return AudioLog::playedEffects(); }

    UIScene* ui = nullptr;
    std::filesystem::path saveFolder;
};
