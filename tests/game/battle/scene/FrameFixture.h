#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/battle/player/PlayerFixture.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/BackgroudModel.h"
#include "game/data/MyUtil.h"
#include "game/data/OwnedFighter.h"
#include "game/data/PassInfo.h"
#include "game/data/StageInfo.h"
#include "game/data/StageModel.h"
#include "support/AudioLog.h"

// A battle layer made as the loading screen makes it, on the plain pack with the fighters'
// exports: a one-group script (or one ending in a boss group), the HUD's frames with digit frames
// of distinct widths, a background record made to order, and the player's owned bodies chosen per
// test.
class FrameFixture : public PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::vector<std::string> paths = files->getSearchPaths();
        paths.push_back(std::string(FIXTURES_DIR) + "/");
        files->setSearchPaths(paths);
        for (const char* frame : {"warui_bg1.png", "warui_bnt1.png", "warui_bnt2.png"}) {
            addFrame(frame, 480, 60);
        }
        addFrame("warui_hp0.png", 200, 10);
        addFrame("warui_hp1.png", 200, 10);
        addFrame("num4_x.png", 12, 16);
        for (int digit = 0; digit <= 9; ++digit) {
            addFrame("num2_" + std::to_string(digit) + ".png", digitWidth(digit), 16);
            addFrame("num4_" + std::to_string(digit) + ".png", digitWidth(digit), 16);
        }
        AudioUtil::setMusicState(true);
        AudioUtil::setEffectState(true);
        StageInfo* header = StageInfo::getInstance();
        header->bgModel = nullptr;
        header->music = "stage_music";
        header->bossMusic = "boss_music";
        header->bgMove = false;
        useScript(0, 0);
    }

    void TearDown() override {
        std::map<int, OwnedFighter*>* owned = MyUtil::getEquipmentsList(false);
        for (auto& [fid, record] : disowned) {
            (*owned)[fid] = record.release();
        }
        disowned.clear();
        StageInfo::getInstance()->bgModel = nullptr;
        PlayerFixture::TearDown();
    }

  public:
    static float digitWidth(int digit) { return static_cast<float>(10 + digit); }

    // A script of one wave group, then, for a boss kind above 0, a boss group of those planes.
    static void useScript(int bossKind, int bossCount, int bossPlane = 1950) {
        PlaneLayer::stageData = std::make_unique<StageList>();
        auto wave = std::make_unique<StageModel>();
        wave->entries = std::make_unique<PassInfoList>();
        PlaneLayer::stageData->push_back(std::move(wave));
        if (bossKind == 0) {
            return;
        }
        auto boss = std::make_unique<StageModel>();
        boss->kind = bossKind;
        boss->bossOutType = 1;
        boss->entries = std::make_unique<PassInfoList>();
        for (int made = 0; made < bossCount; ++made) {
            auto entry = std::make_unique<PassInfo>();
            entry->pid = bossPlane;
            boss->entries->push_back(std::move(entry));
        }
        PlaneLayer::stageData->push_back(std::move(boss));
    }

  protected:
    // The battle of the stage on the scene, by default one frame on.
    PlaneLayer* createLayer(int stageId = 1, float stagePower = 0, bool step = true) {
        layer = PlaneLayer::create(stageId, stagePower);
        if (layer != nullptr) {
            // The tests scroll the background frame by frame themselves.
            layer->unschedule(schedule_selector(PlaneLayer::backgroundMove));
            scene->addChild(layer, 1);
            if (step) {
                host.step();
            }
        }
        return layer;
    }

    // Of the bodies 100 to 103, the player owns only these until the test ends.
    void ownBodiesOnly(const std::set<int>& bodies) {
        std::map<int, OwnedFighter*>* owned = MyUtil::getEquipmentsList(false);
        for (int fid = 100; fid <= 103; ++fid) {
            const auto found = owned->find(fid);
            if (bodies.count(fid) == 0 && found != owned->end()) {
                disowned[fid].reset(found->second);
                owned->erase(found);
            }
        }
    }

    static engine::SettingsStore* settings() { return engine::SettingsStore::getInstance(); }

    // Names of the sprite frames a holder shows, in child order, with their x.
    static std::vector<std::pair<std::string, float>> framesOf(engine::Node* holder) {
        std::vector<std::pair<std::string, float>> shown;
        for (engine::Node* child : holder->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            const engine::SpriteFrame* frame =
                sprite != nullptr ? sprite->getSpriteFrame() : nullptr;
            shown.emplace_back(frame != nullptr ? frame->getName() : "", child->getPositionX());
        }
        return shown;
    }

    static std::vector<std::string> audioCalls(const std::string& method) {
        return AudioLog::filesOf(method);
    }

    PlaneLayer* layer = nullptr;
    std::map<int, std::unique_ptr<OwnedFighter>> disowned;
};
