// The battle layer's collision pass at its design load: 600 player shots and 40 enemies, with
// 150 enemy shots and 20 life missiles in flight. Reports the time of one pass against the frame
// budget of 16.7 ms and the heap allocations of a pass in steady state (the goal is none), for a
// quiet field (the piercing shots over enemies have hit them already) and for a field where every
// overlapping shot hits again each frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchSupport.h"
#include "CountingAllocator.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MyUtil.h"

namespace {

constexpr int kShots = 600;
constexpr int kEnemies = 40;
constexpr int kEnemyShots = 150;
constexpr int kLifeMissiles = 20;

Bullet* spriteShot(BulletStatus type, float x, float y) {
    Bullet* shot = Bullet::createWithSpriteFrameName("d4.png");
    shot->setWidthB(5);
    shot->setHeightB(5);
    shot->setBulletType(type);
    shot->setAtk(1);
    shot->setPosition(x, y);
    return shot;
}

void BM_CollisionPass(benchmark::State& state) {
    const bool hitting = state.range(0) != 0;
    engine::testing::Host host;
    bench::Session session;
    bench::loadShotAssets();
    engine::Scene* scene = engine::Scene::create();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    PlaneLayer::stageData = std::make_unique<StageList>();
    PlaneLayer::stageData->push_back(std::make_unique<StageModel>());
    PlaneLayer* layer = PlaneLayer::create(1, 100);
    scene->addChild(layer);
    layer->unschedule(schedule_selector(PlaneLayer::collisionDetection));
    Global* pools = Global::getInstance();
    pools->clearBullets();
    pools->initPar();
    MyPlane* plane = layer->myPlane;
    if (plane == nullptr) {
        plane =
            MyPlane::createEquipmentWithFids({100, 200, 300, 400}, engine::Vec2(240, 100), true, 1);
        layer->addChild(plane, 10);
        layer->myPlane = plane;
    }
    plane->lauchBullet = true;
    plane->damageEnabled = false;
    layer->scoreMultiplier = 1;

    for (int i = 0; i < kEnemies; ++i) {
        bench::standingEnemy(layer, 30 + static_cast<float>(i % 8) * 60,
                             400 + static_cast<float>(i / 8) * 80);
    }
    for (int i = 0; i < kShots; ++i) {
        // One shot in six over an enemy row, the others in the open lower half.
        const bool overRow = i % 6 == 0;
        Bullet* shot = spriteShot(
            BULLET_PIERCING, static_cast<float>(i % 480),
            overRow ? 400 + static_cast<float>(i % 5) * 80 : 180 + static_cast<float>(i % 200));
        pools->addUnAvailableBullet0(shot);
        layer->addChild(shot);
    }
    for (int i = 0; i < kEnemyShots; ++i) {
        Bullet* shot = spriteShot(BULLET_PLAIN, static_cast<float>(i * 3 % 480),
                                  700 + static_cast<float>(i % 100));
        pools->addUnAvailableBullet3(shot);
        layer->upperLayer->addChild(shot);
    }
    for (int i = 0; i < kLifeMissiles; ++i) {
        Bullet* missile = spriteShot(BULLET_LIFE_MISSILE, 20 + static_cast<float>(i) * 22, 820);
        missile->setHp(1000000);
        pools->runningLifeMissiles.pushBack(missile);
        pools->flyingLifeMissiles.pushBack(missile);
        layer->upperLayer->addChild(missile);
    }

    const auto pass = [&] {
        if (hitting) {
            for (Bullet* shot : pools->myPlaneBullets) {
                shot->clearHitEnemies();
            }
        }
        layer->collisionDetection(0);
        director->mainLoop();
    };
    for (int i = 0; i < 120; ++i) {
        pass();
    }
    // Every shot does 1 damage: the health the enemies lose in a pass counts its hits. Their
    // health is set again before each pass, low enough for a float to count single hits.
    constexpr float kHealth = 1e6f;
    double hitsMade = 0;
    const auto heal = [&] {
        for (EnemyPlane* enemy : pools->enemyPlanes) {
            enemy->hp = kHealth;
        }
    };
    const auto countHits = [&] {
        for (const EnemyPlane* enemy : pools->enemyPlanes) {
            hitsMade += kHealth - enemy->hp;
        }
    };
    unsigned long long allocations = 0;
    double passNs = 0;
    for (auto _ : state) {
        if (hitting) {
            for (Bullet* shot : pools->myPlaneBullets) {
                shot->clearHitEnemies();
            }
        }
        heal();
        const unsigned long long before = counting_allocator::allocations.load();
        const auto start = std::chrono::steady_clock::now();
        layer->collisionDetection(0);
        passNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                      .count();
        allocations += counting_allocator::allocations.load() - before;
        countHits();
        state.PauseTiming();
        director->mainLoop();
        state.ResumeTiming();
    }
    const double count = static_cast<double>(state.iterations());
    const double hits = hitsMade / count;
    if (hitting && hits < 1) {
        state.SkipWithError("no shot hit: the pass did not run its hits");
        return;
    }
    const double passMs = passNs / count / 1e6;
    state.counters["allocations_per_pass"] = static_cast<double>(allocations) / count;
    state.counters["hits_per_pass"] = hits;
    bench::report(bench::named("BM_CollisionPass", hitting ? 1 : 0),
                  bench::format("%s, %zu shots, %zu enemies, %.0f hits a pass: %.1f us a pass, "
                                "%s; heap allocations per pass %.2f",
                                hitting ? "every overlap hitting" : "quiet field",
                                pools->myPlaneBullets.size(), pools->enemyPlanes.size(), hits,
                                passMs * 1000, bench::budgetShare(passMs).c_str(),
                                static_cast<double>(allocations) / count));
    layer->removeFromParent();
    director->mainLoop();
    pools->clearBullets();
}

BENCHMARK(BM_CollisionPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN();
