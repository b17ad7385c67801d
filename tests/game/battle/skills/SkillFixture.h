#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "game/battle/BattleSetUp.h"
#include "game/battle/HoldBattle.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/player/PlayerFixture.h"
#include "game/battle/player/Wingman.h"
#include "game/battle/runtime/BossPlane.h"
#include "game/battle/scene/PlaneLayer.h"

// A battle layer with a fighter of the pack's content on it, its skill's exports and frames
// loaded, and live enemies made to order.
class SkillFixture : public PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
        for (const char* file : {"animation/ui/wareff/war_eff_a.ExportJson",
                                 "animation/ui/wareff/war_eff_b.ExportJson"}) {
            armatures->addArmatureFileInfo(file);
        }
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "animation/barrage_tx/pb_class_img.plist");
        for (int digit = 0; digit <= 9; ++digit) {
            addFrame("num3_" + std::to_string(digit) + ".png", 20, 24);
        }
        addFrame("warui_txt99.png", 80, 24);
        layer = battle_setup::scriptlessLayer(0);
        holdBattle(layer);
        // The tests fill the pools themselves: the battle's own pre-fill goes.
        pools->clearBullets();
        pools->clearWarBuffer();
        scene->addChild(layer);
        Tools::getInstance()->setAngelTimes(0);
        pools->huangFengTargets.clear();
        pools->catchBullets.clear();
        host.step();
    }

    void TearDown() override {
        Tools::getInstance()->setAngelTimes(0);
        pools->enemyPlanes.clear();
        pools->huangFengTargets.clear();
        pools->catchBullets.clear();
        PlayerFixture::TearDown();
    }

    // The fighter of the body fid on the battle layer, firing, as the battle places it.
    MyPlane* placeFighter(int body) {
        plane = MyPlane::createEquipmentWithFids({body, body + 100, body + 200, body + 300},
                                                 engine::Vec2(240, 150), true, 1);
        layer->addChild(plane, 10);
        layer->myPlane = plane;
        plane->setLauchBullet(true);
        return plane;
    }

    // A live, hittable enemy on the enemy layer.
    template <typename Enemy = EnemyPlane>
    Enemy* spawn(engine::Vec2 at, EnemyPlaneType type = ENEMY_ORDINARY) {
        return battle_setup::spawnEnemy<Enemy>(layer, at, 1000, type);
    }

    engine::Armature* body() const {
        return dynamic_cast<engine::Armature*>(plane->host->getShowSprite());
    }

    std::string bodyMovement() const { return body()->getAnimation()->getCurrentMovementID(); }

    // Steps until the body plays the movement; false when it does not within the frames.
    bool stepUntilBodyPlays(const std::string& movement, int frames = 600) {
        for (int frame = 0; frame < frames; ++frame) {
            if (bodyMovement() == movement) {
                return true;
            }
            host.step();
        }
        return bodyMovement() == movement;
    }

    PlaneLayer* layer = nullptr;
    MyPlane* plane = nullptr;
};
