#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "game/battle/HoldBattle.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/BattleFixture.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/BarrageInfo.h"
#include "game/data/BulletModel.h"
#include "game/data/GPlane.h"

// A battle layer on the running scene with a player's plane whose body stands at `bodyAt`, live
// enemies made to order, and barrage records written straight into the barrage table.
class EnemyFixture : public BattleFixture {
  protected:
    struct Shot {
        engine::Vec2 offset;
        float angle = 0;
        float delay = 0;
    };

    void SetUp() override {
        BattleFixture::SetUp();
        for (const char* frame : {"enemy_hp0.png", "enemy_hp1.png", "boss_hp0.png", "boss_hp1.png",
                                  "boss_hp2.png", "boss_hp3.png", "dmon1_1.png", "prop_zs1_1.png",
                                  "prop_zs2_1.png", "prop_zs3_1.png"}) {
            addFrame(frame, 40, 8);
        }
        for (int style = 1; style <= 2; ++style) {
            for (int digit = 0; digit <= 10; ++digit) {
                addFrame("hurt" + std::to_string(style) + "_" + std::to_string(digit) + ".png", 12,
                         16);
            }
        }
        for (const char* name : {"prop_1", "bomb_tx_a"}) {
            engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
                std::string(PLAIN_CONTENT_DIR) + "/animation/" +
                (std::string(name) == "prop_1" ? "ui/" : "barrage_tx/") + name + ".ExportJson");
        }
        PlaneLayer::stageData = std::make_unique<StageList>();
        PlaneLayer::stageData->push_back(std::make_unique<StageModel>());
        layer = PlaneLayer::create(1, 0);
        holdBattle(layer);
        // The tests fill the pools themselves: the battle's own pre-fill goes.
        pools->clearBullets();
        pools->clearWarBuffer();
        layer->scoreMultiplier = 1;
        scene->addChild(layer);
        MyUtil::getBarrageListInfo();
        MyUtil::getBulletListInfo();
        EnemyPlane::isLauchEnemyBullet = true;
        Tools::getInstance()->setAngelTimes(0);
        std::srand(7);
        host.step();
    }

  public:
    // A live enemy of the layer, unrotated, with an empty visual at scale 1.
    EnemyPlane* spawn(engine::Vec2 at, float rotation = 0) {
        EnemyPlane* enemy = EnemyPlane::create();
        enemy->showNode = engine::Node::create();
        enemy->addChild(enemy->showNode);
        enemy->setPLayer(layer);
        enemy->setPosition(at);
        enemy->setRotation(rotation);
        layer->addChild(enemy, 5);
        pools->enemyPlanes.pushBack(enemy);
        return enemy;
    }

    // The player's plane with its body's visual at the point.
    void placePlane(engine::Vec2 bodyAt) {
        struct Body : HostPlane {
            Body() { init(); }
        };
        MyPlane* plane = MyPlane::createEquipmentWithFids({100, 200, 300, 400}, {}, true, 1);
        auto* body = new Body();
        body->autorelease();
        engine::Armature* visual = engine::Armature::create("body");
        visual->setPosition(bodyAt);
        body->setShowSprite(visual);
        body->addChild(visual);
        plane->addChild(body);
        plane->host = body;
        layer->addChild(plane);
        layer->myPlane = plane;
    }

    // A barrage record under the id: one start offset, the shots, and "cis" values.
    static BarrageInfo& addBarrage(int id, int type, std::vector<float> params,
                                   const std::vector<Shot>& shots, int count = 1,
                                   float interval = 0, float speed = 300, int bulletId = 101,
                                   engine::Vec2 base = {}) {
        BarrageInfo info;
        info.barrageid = id;
        info.barType = type;
        info.barParams = std::move(params);
        info.basePoints = std::make_unique<std::vector<engine::Vec2>>(1, base);
        info.offsets = std::make_unique<std::vector<engine::Vec2>>();
        info.angles = std::make_unique<std::vector<float>>();
        info.bulletIds = std::make_unique<std::vector<int>>();
        info.delays = std::make_unique<std::vector<float>>();
        for (const Shot& shot : shots) {
            info.offsets->push_back(shot.offset);
            info.angles->push_back(shot.angle);
            info.bulletIds->push_back(bulletId);
            info.delays->push_back(shot.delay);
        }
        info.count = count;
        info.interval = interval;
        info.speed = speed;
        BarrageInfo& stored = (*MyUtil::barrageList)[id];
        stored = std::move(info);
        return stored;
    }

    // From here on the shipped pack, scrambled as the battle reads it; the tables read so far
    // are dropped so that their next use reads them from it.
    static void useShippedPack() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(std::string(CONTENT_DIR) + "/");
        files->setSearchPaths({"json"});
        MyUtil::isEncoding = true;
        dropEnemyTables();
    }
    static void dropEnemyTables() {
        delete MyUtil::barrageList;
        MyUtil::barrageList = nullptr;
        delete MyUtil::bulletList;
        MyUtil::bulletList = nullptr;
        delete MyUtil::planeList;
        MyUtil::planeList = nullptr;
    }

    // Points per second the node moves over the next frames.
    engine::Vec2 velocityOver(engine::Node* node, int frameCount) {
        const engine::Vec2 from = node->getPosition();
        host.step(frameCount);
        return (node->getPosition() - from) * (60.0f / static_cast<float>(frameCount));
    }

  protected:
    PlaneLayer* layer = nullptr;
};

// Vectors equal within a tolerance.
inline ::testing::AssertionResult near(const engine::Vec2& actual, const engine::Vec2& expected,
                                       float tolerance) {
    if (std::abs(actual.x - expected.x) <= tolerance &&
        std::abs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not ("
                                         << expected.x << ", " << expected.y << ")";
}
