/*
 * Sets up a scene, sprite frames without textures, two armatures and the Global pools, so that
 * shots can be flown and recycled frame by frame. A typical test takes a shot with flyingShot,
 * starts a flight on it, advances the host and asks recycled whether it came back. A test that
 * needs a target calls liveEnemy before the flight starts. Everything that builds a bullet relies
 * on the frames and armatures loaded in SetUp.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/Tools.h"
#include "game/data/BulletModel.h"
#include "game/data/MyUtil.h"

// A fresh engine and fresh pools on the plain content pack, with a running scene, the bullet
// frames and the two bullet armatures (the first with collider bodies).
class BattleFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(std::string(PLAIN_CONTENT_DIR) + "/");
        // The fixtures' tables are searched before the json folder under the resource root, so a
        // fixture file hides the pack's file of the same name.
        files->setSearchPaths({std::string(FIXTURES_DIR) + "/battle/json/", "json"});
        MyUtil::isEncoding = false;
        for (const char* frame :
             {"d4.png", "del1.png", "eb_red1.png", "eb_blue1.png", "laser_a.png"}) {
            // The std::string on the right makes this compare text and not pointers. The laser
            // frame becomes 10 by 40, the others 10 by 20.
            addFrame(frame, 10, frame == std::string("laser_a.png") ? 40 : 20);
        }
        engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
        for (const char* name : {"pb_class_a", "pb_class_b"}) {
            armatures->addArmatureFileInfo(std::string(FIXTURES_DIR) + "/battle/" + name +
                                           ".ExportJson");
        }
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        host.step();
        pools = Global::getInstance();
        pools->initPar();
    }

    // A shot flying on the scene, taken from its player pool as the firing code does.
    Bullet* flyingShot(bool sprite = true) {
        Bullet* bullet = sprite ? spriteBullet() : armatureBullet();
        if (sprite) {
            // Going through the free list and a take leaves the shot reset and listed as used and
            // as a player shot, which is the state recycling starts from. When no other shot is
            // free, the take can only hand back this one.
            pools->addAvailableBullet0(bullet);
            pools->getAvailableBulletSingle0();
        } else {
            pools->addAvailableBullet(bullet);
            pools->getAvailableBulletSingle();
        }
        scene->addChild(bullet);
        return bullet;
    }

    // A live, attackable enemy on the scene at the point.
    EnemyPlane* liveEnemy(engine::Vec2 at) {
        EnemyPlane* enemy = EnemyPlane::create();
        enemy->setPosition(at);
        scene->addChild(enemy);
        // Being a child of the scene is not enough: the game counts an enemy as live only while it
        // is in this list.
        pools->enemyPlanes.pushBack(enemy);
        return enemy;
    }

    // Whether the shot has been recycled into the player pool of its kind.
    bool recycled(Bullet* bullet) const {
        // Type 1 is the sprite kind and has its own free list; other kinds are looked for in the
        // armature list. Lasers return to availableLasers, so this gives false for them.
        const PoolList<Bullet>& free =
            bullet->getType() == 1 ? pools->availableBullets0 : pools->availableBullets;
        return bullet->getParent() == nullptr && free.contains(bullet);
    }

  public:
    // The helpers from here on are public and static so that free functions outside the fixture,
    // such as the pool tests' case table, can call them.
    static void addFrame(const std::string& name, float width, float height) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(nullptr, engine::Rect(0, 0, width, height)),
            name);
    }

    static BulletModel spriteModel(const std::string& frame, float w, float h) {
        BulletModel model;
        model.image = frame;
        model.btype = 1;
        model.w = w;
        model.h = h;
        return model;
    }

    static Bullet* spriteBullet() { return Bullet::createWithSpriteFrameName("d4.png"); }
    static Bullet* armatureBullet(const char* name = "pb_class_a") {
        return Bullet::createWithArmatureName(name);
    }

    // Converts a frame count to seconds at 60 frames a second, so 30 frames give 0.5.
    static float frames(int count) { return static_cast<float>(count) / 60.0f; }

  protected:
    engine::testing::Host host;
    engine::Scene* scene = nullptr;
    Global* pools = nullptr;
};
