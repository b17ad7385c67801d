#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/services/AudioEngine.h"
#include "game/app/AudioUtil.h"
#include "game/app/UIScene.h"
#include "game/battle/enemies/EnemyFixture.h"
#include "game/battle/player/Armor.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/PropSprite.h"
#include "game/battle/runtime/PropSprite2.h"
#include "game/battle/scene/GameResultLayer.h"
#include "game/battle/scene/PlaneLayer.h"

// The battle layer of EnemyFixture with a live fighter of 100 hit points whose body stands at
// (240, 200), a save folder of its own, the effect exports the stage end plays, and sounds on.
// The tests call the operations under test directly and set the members those read, so they
// hold whether or not the layer's own start has placed a fighter, built the HUD or filled the
// pools.
class StageEndFixture : public EnemyFixture {
  protected:
    static constexpr float kBodyX = 240;
    static constexpr float kBodyY = 200;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "end-XXXXXX").string();
        saves = mkdtemp(pattern.data());
        engine::FileUtils::getInstance()->setWritablePath(saves.string() + "/");
        EnemyFixture::SetUp();
        for (int frame = 2; frame <= 6; ++frame) {
            addFrame("del" + std::to_string(frame) + ".png", 32, 32);
        }
        addFrame("bg101_4.png", 200, 100);
        engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
        for (const char* file :
             {"animation/ui/wareff/war_eff_a.ExportJson", "animation/ui/uieff/guide.ExportJson",
              "animation/barrage_tx/barrage_tx_a.ExportJson"}) {
            armatures->addArmatureFileInfo(std::string(PLAIN_CONTENT_DIR) + "/" + file);
        }
        AudioUtil::effect = true;
        layer->openTalk = false;
        layer->stageCleared = false;
        layer->gameIsOver = false;
        layer->battleFrozen = false;
        layer->pauseOpen = false;
        layer->slotUnlockPending = false;
        placePlane({kBodyX, kBodyY});
        plane = layer->myPlane;
        plane->alive = true;
        plane->damageEnabled = true;
        plane->maxHp = 100;
        plane->armor->setblood(100);
        if (plane->shieldArmature == nullptr) {
            plane->shieldArmature = engine::Armature::create("skill_a");
            plane->addChild(plane->shieldArmature);
        }
        body = plane->host->getShowSprite();
        if (plane->host->muzzle == nullptr) {
            plane->host->muzzle = engine::Armature::create("barrage_tx_a");
            body->addChild(plane->host->muzzle);
        }
        // The pools as the battle fills them, whatever the layer's start did.
        pools->clearWarBuffer();
        layer->initFreeProp();
        layer->initBaoZaFreeA();
        host.step();
    }

    // The battle layer on the running one scene under its tag, as the loading screen puts it,
    // with the pack dialogs' countdown loaded.
    void moveOntoTheOneScene() {
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
            std::string(PLAIN_CONTENT_DIR) + "/animation/ui/wareff/war_eff_c.ExportJson");
        const engine::RefPtr<PlaneLayer> held(layer);
        layer->removeFromParent();
        UIScene* one = UIScene::getInstance();
        one->addChild(layer, 1, PlaneLayer::kBattleTag);
        engine::Director::getInstance()->replaceScene(one);
        host.step();
    }

    void TearDown() override {
        EnemyFixture::TearDown();
        PlaneLayer::openTalk = false;
        std::error_code ignored;
        std::filesystem::remove_all(saves, ignored);
    }

    // A power-up dropped by an enemy, already drawn to the fighter and touching it.
    PropSprite* touchingPowerUp(PropType kind) {
        layer->addPropSpriteByType(kind, body->getPosition() + engine::Vec2(5, 0), false, 0);
        PropSprite* pickup = pools->usedPropSprites.back();
        pickup->attracted = true;
        return pickup;
    }

    // A jewel of the kind on the layer at the point, as an enemy's coin drop leaves it.
    PropSprite2* jewelAt(PropType kind, engine::Vec2 at) {
        layer->addPropSprite2ByType(kind, at, false, 0);
        return pools->usedJewels.back();
    }

    // The effect sounds played since the mark, by bare name.
    std::vector<std::string> soundsSince(std::size_t mark) const {
        std::vector<std::string> names;
        const auto& log = host.getAudioLog();
        for (std::size_t i = mark; i < log.size(); ++i) {
            if (log[i].method != "playEffect") {
                continue;
            }
            std::string file(log[i].file);
            const std::size_t slash = file.rfind('/');
            const std::size_t dot = file.rfind('.');
            file = file.substr(slash == std::string::npos ? 0 : slash + 1);
            names.push_back(dot == std::string::npos ? file : file.substr(0, file.rfind('.')));
        }
        return names;
    }
    std::size_t soundMark() const { return host.getAudioLog().size(); }

    // The first child of the node that is a T; null when there is none.
    template <typename T>
    static T* childOfType(const engine::Node* parent) {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) {
                return found;
            }
        }
        return nullptr;
    }

    // The result dialogs the layer holds, with their z orders.
    std::vector<int> resultDialogZ() const {
        std::vector<int> z;
        for (engine::Node* child : layer->getChildren()) {
            if (dynamic_cast<GameResultLayer*>(child) != nullptr) {
                z.push_back(child->getLocalZOrder());
            }
        }
        return z;
    }

    // What a caught jewel of each kind scores at a multiplier of 1.5, and the tally it counts in.
    struct JewelCatch {
        PropType kind;
        int gain;
        int PlaneLayer::*tally;
    };
    static std::vector<JewelCatch> jewelCatchesAtOneAndAHalf() {
        return {JewelCatch{PROP_JEWEL_SMALL, 75, &PlaneLayer::jewelTally1},
                JewelCatch{PROP_JEWEL_MIDDLE, 150, &PlaneLayer::jewelTally2},
                JewelCatch{PROP_JEWEL_LARGE, 300, &PlaneLayer::jewelTally3}};
    }

    static float seconds(float value) { return value * 60.0f; }
    void stepSeconds(float value) { host.step(static_cast<int>(seconds(value) + 0.5f)); }

    std::filesystem::path saves;
    MyPlane* plane = nullptr;
    engine::Node* body = nullptr;
};
