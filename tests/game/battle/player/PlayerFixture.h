/*
 * Gives each player test an engine, a running scene and a temporary folder that is deleted
 * afterwards. SetUp has to make the folder before it sets the search paths, and the paths before
 * it loads armatures, because the later steps read through the earlier ones. Tests then call
 * addPlane to put a fighter on the scene, step the host to let time pass, and read the outcome
 * with shotsOf and movementOf. The pools pointer refers to the Global singleton, which the game
 * code under test uses as well.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"
#include "game/battle/BattleSetUp.h"
#include "game/battle/player/Armor.h"
#include "game/battle/player/DeputyWeapons.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/player/Wingman.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/Tools.h"
#include "game/data/BarrageInfo.h"
#include "game/data/MyUtil.h"

// A fresh engine on the plain content pack with the fighters' and shots' exports loaded, a
// running scene, fresh pools and a writable folder of its own. Tables written with writeTable
// stand in for the pack's table of that name.
class PlayerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "player-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer; the unique name keeps tests that run at the same time apart.
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "json");
        std::filesystem::create_directories(root / "save");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(std::string(PLAIN_CONTENT_DIR) + "/");
        // Order matters: the test's own json folder is searched before the pack's, so a file
        // written by writeTable wins over the pack's file of the same name.
        files->setSearchPaths({(root / "json").string() + "/", "json"});
        files->setWritablePath((root / "save").string() + "/");
        MyUtil::isEncoding = false;
        battle_setup::addFighterExports();
        for (const char* file : {"animation/barrage_tx/pb_class_a.ExportJson",
                                 "animation/barrage_tx/pb_class_b.ExportJson"}) {
            engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
        }
        addFrame("pb_beam1.png", 16, 32);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        host.step();
        pools = Global::getInstance();
        pools->initPar();
    }

    void TearDown() override {
        // With an error code the call reports a failed deletion instead of throwing, so leftovers
        // on disk do not fail a test.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Works only after SetUp has made the json folder. The temporary stream closes at the end of
    // the statement, so the text is on disk on return, and a second write to the same name
    // replaces the first.
    void writeTable(const std::string& name, const std::string& text) const {
        std::ofstream(root / "json" / name, std::ios::binary) << text;
    }

    // A plane of fighter f (pieces f, f + 100, f + 200, f + 300) on the scene.
    MyPlane* addPlane(int fighter, bool inBattle, engine::Vec2 at = engine::Vec2(240, 150)) {
        // Fighter 100 gets pieces 100, 200, 300 and 400.
        MyPlane* plane = MyPlane::createEquipmentWithFids(
            {fighter, fighter + 100, fighter + 200, fighter + 300}, at, inBattle, 1);
        if (plane != nullptr) {
            scene->addChild(plane);
        }
        // May be null when the plane could not be made; nothing is added to the scene then.
        return plane;
    }

  public:
    // A sprite frame of that size, without a texture.
    static void addFrame(const std::string& name, float width, float height) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(nullptr, engine::Rect(0, 0, width, height)),
            name);
    }

    // Player shots now children of the node, with the tag.
    static std::vector<Bullet*> shotsOf(engine::Node* parent, int tag) {
        // Looks at direct children only, so a shot hanging deeper, such as below a piece's visual,
        // is not found from the plane.
        std::vector<Bullet*> shots;
        for (engine::Node* child : parent->getChildren()) {
            auto* bullet = dynamic_cast<Bullet*>(child);
            if (bullet != nullptr && child->getTag() == tag) {
                shots.push_back(bullet);
            }
        }
        return shots;
    }

  protected:
    static std::string movementOf(engine::Node* visual) {
        // The cast gives null both for a null node and for one that is not an armature, and either
        // case yields an empty string.
        auto* armature = dynamic_cast<engine::Armature*>(visual);
        return armature != nullptr ? armature->getAnimation()->getCurrentMovementID() : "";
    }

    std::filesystem::path root;
    engine::testing::Host host;
    engine::Scene* scene = nullptr;
    Global* pools = nullptr;
};
