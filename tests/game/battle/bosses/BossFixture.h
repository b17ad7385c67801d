#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/PlaneRows.h"
#include "game/battle/enemies/EnemyFixture.h"
#include "game/battle/runtime/BossPlane.h"
#include "game/battle/runtime/SubBossPlane.h"
#include "game/data/GPlane.h"
#include "game/data/WuQiHz.h"

// The enemy fixture with our own boss, laser and missile armatures, and records written straight
// into the plane and bullet tables.
class BossFixture : public EnemyFixture {
  protected:
    static constexpr int kBossId = 7100;
    static constexpr int kBallId = 5000;
    static constexpr int kMissileEnemyId = 5100;

    void SetUp() override {
        EnemyFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "bosses-XXXXXX").string();
        saves = mkdtemp(pattern.data());
        engine::FileUtils::getInstance()->setWritablePath(saves.string() + "/");
        engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
        for (const char* name : {"fighter1_1", "wingman1_1"}) {
            armatures->addArmatureFileInfo(std::string("animation/fighter/") + name +
                                           ".ExportJson");
        }
        for (const char* name : {"boss_t", "war_eff_a", "missile_a", "pb_class_b"}) {
            armatures->addArmatureFileInfo(std::string(FIXTURES_DIR) + "/bosses/" + name +
                                           ".ExportJson");
        }
        addFrame("war_key1.png", 20, 20);
        addFrame("ball_t.png", 40, 40);
        MyUtil::getPlaneListInfo();
        addPlaneRow(kBossId, "boss_t", 4, "boss", ".ExportJson");
        for (int split = 0; split < 3; ++split) {
            addPlaneRow(kBallId + split, "ball_t", 1, "normal", ".png");
        }
        addPlaneRow(kMissileEnemyId, "ball_t", 1, "normal", ".png");
        BulletModel laser;
        laser.image = "laser1";
        laser.btype = 3;
        (*MyUtil::bulletList)[kLaserBullet] = laser;
        addBarrage(kPartBarrage, 1, {0}, {{}});
    }

    void TearDown() override {
        spawned.clear();
        std::error_code ignored;
        std::filesystem::remove_all(saves, ignored);
    }

    // A fighter of its own pieces on the battle layer, firing.
    void placeFighter() {
        MyPlane* plane =
            MyPlane::createEquipmentWithFids({100, 200, 300, 400}, engine::Vec2(240, 150), true, 1);
        layer->addChild(plane);
        layer->myPlane = plane;
        plane->setLauchBullet(true);
    }

    // One form of a part: its priority and share, movements, volley gap and one wave of one
    // barrage after the given delays.
    static WuQiHz form(int priority, int share, const std::string& a1 = "gun_main",
                       const std::string& a2 = "gun_main", std::vector<float> delays = {0},
                       float interval = 1) {
        WuQiHz hz;
        hz.priority = priority;
        hz.hpPercent = share;
        hz.a1 = a1;
        hz.a2 = a2;
        hz.awp = "gun_fire";
        hz.fireInterval = interval;
        hz.x = 50;
        hz.y = -20;
        std::vector<int> ids(delays.size(), kPartBarrage);
        std::vector<float> attacks(delays.size(), 10);
        hz.waveBarrageIds->push_back(ids);
        hz.waveDelays->push_back(delays);
        hz.waveAttacks->push_back(attacks);
        return hz;
    }

    // A live boss on the enemy layer with the hit points and bars, and parts of the given forms.
    BossPlane* spawnBoss(float hp, const std::vector<std::vector<WuQiHz>>& partForms = {},
                         int bars = 1, int planeId = kBossId) {
        BossPlane* boss = BossPlane::createBossWithType(0, MyUtil::getPlaneById(kBossId), layer, 0);
        boss->planeId = planeId;
        for (const std::vector<WuQiHz>& forms : partForms) {
            SubBossPlane* part = SubBossPlane::createSubBossPlane(forms, "boss_t", boss, layer);
            boss->addChild(part);
            boss->parts.pushBack(part);
        }
        boss->updateAttackedPriority();
        boss->maxHp = boss->hp = hp;
        boss->hpBarCount = bars;
        boss->formAnimation = "-1";
        boss->setPosition(engine::Vec2(240, 600));
        layer->lowerLayer->addChild(boss);
        pools->enemyPlanes.pushBack(boss);
        boss->initSubEnemy();
        spawned.pushBack(boss);
        return boss;
    }

    std::filesystem::path saves;
    // Held so that tests can look at bosses that have left the battle.
    engine::RefVector<BossPlane> spawned;
    static constexpr int kLaserBullet = 9400;
    static constexpr int kPartBarrage = 9401;
};
