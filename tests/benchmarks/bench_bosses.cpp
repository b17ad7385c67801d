// A boss fight's frame: the shipped boss with its two parts firing their forms' waves, and a
// field of iron balls bouncing on the battle layer's per-frame motion. Reports the time per frame
// and the heap allocations of a steady-state frame, split into the iron balls' motion (the goal
// is none) and the rest of the frame (the parts' volleys and shots).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchSupport.h"
#include "CountingAllocator.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"
#include "game/battle/runtime/BossPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/IronBallPlane.h"
#include "game/battle/runtime/SubBossPlane.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MyUtil.h"

namespace {

constexpr int kShippedBoss = 1950;
constexpr int kShippedWeaponSet = 2;
constexpr int kShippedIronBall = 20;

void BM_BossFightFrame(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    engine::testing::Host host;
    bench::Session session;
    bench::loadShotAssets();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        "animation/enemy/enemy_img.plist");
    engine::Scene* scene = engine::Scene::create();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    PlaneLayer* layer = bench::scriptlessBattle(0);
    scene->addChild(layer);
    Global* pools = Global::getInstance();

    BossPlane* boss = BossPlane::createBossWithType(0, MyUtil::getPlaneById(kShippedBoss), layer,
                                                    kShippedWeaponSet);
    boss->maxHp = boss->hp = 1e9f;
    boss->hpBarCount = 1;
    boss->setPosition(240, 650);
    layer->lowerLayer->addChild(boss);
    pools->enemyPlanes.pushBack(boss);
    boss->initSubEnemy();
    boss->lauchBullet(boss);
    for (int i = 0; i < balls; ++i) {
        IronBallPlane* ball = IronBallPlane::createIronBallPlane(
            kShippedIronBall, static_cast<float>(i * 37 % 360), 240, 1, layer);
        ball->setPosition(40 + static_cast<float>(i * 9 % 400),
                          200 + static_cast<float>(i * 13 % 500));
        layer->lowerLayer->addChild(ball);
        pools->enemyPlanes.pushBack(ball);
    }
    unsigned long long inMotion = 0;
    const auto frame = [&] {
        // Out of harm, so that the fight goes on for the whole run.
        layer->myPlane->hitInvulnerable = true;
        const unsigned long long before = counting_allocator::allocations.load();
        layer->ironBallMove(0);
        inMotion += counting_allocator::allocations.load() - before;
        director->mainLoop();
    };
    for (int i = 0; i < 900; ++i) {
        frame();
    }
    if (!bench::battleRuns(state, layer, layer->myPlane, layer, frame)) {
        return;
    }
    // The shipped boss's parts fire lasers and life missiles.
    const auto bossShots = [pools] {
        return pools->enemyBullets.size() + pools->flyingLifeMissiles.size();
    };
    if (bossShots() == 0) {
        state.SkipWithError("the boss fires no volley");
        return;
    }
    inMotion = 0;
    const unsigned long long before = counting_allocator::allocations.load();
    const bench::Stopwatch stopwatch;
    for (auto _ : state) {
        frame();
    }
    const double frameMs = stopwatch.msPer(state.iterations());
    const double count = static_cast<double>(state.iterations());
    const double total =
        static_cast<double>(counting_allocator::allocations.load() - before) / count;
    const double motion = static_cast<double>(inMotion) / count;
    state.counters["iron_balls"] = balls;
    state.counters["allocations_per_frame"] = total;
    state.counters["allocations_in_iron_ball_motion"] = motion;
    char text[256];
    std::snprintf(text, sizeof text,
                  "boss with %zu parts, %zu enemy shots in flight: %.3f ms a frame, %s; heap "
                  "allocations per frame %.1f: iron-ball motion %.1f, the rest of the frame %.1f",
                  boss->parts.size(), bossShots(), frameMs, bench::budgetShare(frameMs).c_str(),
                  total, motion, total - motion);
    bench::report(bench::named("BM_BossFightFrame", balls), text);
    layer->removeFromParent();
    director->mainLoop();
    pools->clearBullets();
}

BENCHMARK(BM_BossFightFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN();
