#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Scheduler.h"
#include "game/battle/BattleSetUp.h"
#include "game/battle/player/Armor.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/BattleFixture.h"
#include "game/battle/runtime/EnemyMissile.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/BarrageInfo.h"
#include "game/data/BulletModel.h"

// A battle layer that counts its game overs instead of running the end of the stage.
class CountingLayer : public PlaneLayer {
  public:
    static CountingLayer* create(int stageId, float stagePower) {
        auto* layer = new CountingLayer();
        if (!layer->init(stageId, stagePower)) {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    void gameOver() override { ++gameOvers; }

    int gameOvers = 0;
};

// A battle layer of stage power 100 with a fighter of the content pack whose body stands at
// (240, 150), not firing on its own timers but counted as firing; enemies and shots made to
// order. The collision pass runs only when a test calls it.
class CollideFixture : public BattleFixture {
  protected:
    static constexpr float kStagePower = 100;

    void SetUp() override {
        BattleFixture::SetUp();
        battle_setup::addFighterExports();
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
            "animation/barrage_tx/bomb_tx_a.ExportJson");
        for (const char* frame : {"enemy_hp0.png", "enemy_hp1.png", "boss_hp0.png", "boss_hp1.png",
                                  "boss_hp2.png", "boss_hp3.png"}) {
            addFrame(frame, 40, 8);
        }
        layer = battle_setup::scriptlessLayer<CountingLayer>(kStagePower);
        scene->addChild(layer);
        // Whatever the frame starts, the pass runs only when called, on this fixture's plane.
        layer->unschedule(schedule_selector(PlaneLayer::collisionDetection));
        if (layer->myPlane != nullptr) {
            layer->myPlane->removeFromParent();
        }
        pools->clearBullets();
        pools->clearWarBuffer();
        pools->initPar();
        layer->scoreMultiplier = 1;
        layer->enemyAtkK = 1;
        EnemyPlane::isLauchEnemyBullet = true;
        Tools::getInstance()->setAngelTimes(0);
        Tools::getInstance()->shieldBullets.clear();
        plane =
            MyPlane::createEquipmentWithFids({100, 200, 300, 400}, engine::Vec2(240, 150), true, 1);
        layer->addChild(plane, 10);
        layer->myPlane = plane;
        plane->lauchBullet = true;
        plane->armor->setblood(100);
        std::srand(7);
    }

    engine::Armature* body() const { return plane->host->getShowSprite(); }
    engine::Vec2 bodyAt() const { return body()->getPosition(); }

    // A live, hittable enemy with one 40 x 40 rectangle around its position.
    EnemyPlane* spawn(engine::Vec2 at, float hp = 1000, EnemyPlaneType type = ENEMY_ORDINARY) {
        EnemyPlane* enemy = battle_setup::spawnEnemy(layer, at, hp, type);
        enemy->rectCollision = {engine::Rect(-20, -20, 40, 40)};
        return enemy;
    }

    // A new player sprite shot of the status, in use in its pool, flying at the point with a
    // 10 x 10 box.
    Bullet* playerShot(BulletStatus type, engine::Vec2 at, float atk = 10,
                       int tag = MyPlane::kHostTag) {
        Bullet* shot = spriteBullet();
        pools->addUnAvailableBullet0(shot);
        shot->setWidthB(5);
        shot->setHeightB(5);
        shot->setBulletType(type);
        shot->setAtk(atk);
        shot->setTag(tag);
        shot->setPosition(at);
        layer->addChild(shot);
        return shot;
    }

    // A new enemy sprite shot of the status, in use in its pool, flying at the point with a
    // 10 x 10 box.
    Bullet* enemyShot(BulletStatus type, engine::Vec2 at, float atk = 4) {
        Bullet* shot = spriteBullet();
        pools->addUnAvailableBullet3(shot);
        shot->setWidthB(5);
        shot->setHeightB(5);
        shot->setBulletType(type);
        shot->setAtk(atk);
        shot->setPosition(at);
        layer->upperLayer->addChild(shot);
        return shot;
    }

    // A life missile of the hit points flying at the point with a 10 x 10 box.
    Bullet* lifeMissile(engine::Vec2 at, int hp, float atk = 4) {
        Bullet* missile = spriteBullet();
        pools->runningLifeMissiles.pushBack(missile);
        pools->flyingLifeMissiles.pushBack(missile);
        missile->setWidthB(5);
        missile->setHeightB(5);
        missile->setBulletType(BULLET_LIFE_MISSILE);
        missile->setHp(hp);
        missile->setAtk(atk);
        missile->setPosition(at);
        layer->upperLayer->addChild(missile);
        return missile;
    }

    float blood() const { return plane->getBlood(); }

    CountingLayer* layer = nullptr;
    MyPlane* plane = nullptr;
};
