// A battle frame of pooled shots: shots of both sides in flight on their recipes, and every frame
// a share of them returned to their pools (as the collision pass does) and as many taken and
// launched again. Reports the time per frame and per shot in flight, and the heap allocations of
// a steady-state frame split by where they happen: the pools' takes and returns (the goal is
// none), putting shots on and off the scene, the launches (the actions a flight builds) and the
// engine's frame. A second benchmark flies the player's fighter firing at rating 5 with all its
// pieces and reports the time and allocations of its steady-state frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "CountingAllocator.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"
#include "game/battle/player/Equipment.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/player/Wingman.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/Tools.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MyUtil.h"

namespace {

// A sixth of the shots in flight is replaced every frame: 100 a frame at 300 shots a side.
constexpr int kReplacedShare = 6;

// Heap allocations counted by where they happen.
struct Allocations {
    unsigned long long pools = 0;
    unsigned long long scene = 0;
    unsigned long long launches = 0;
};

// Adds the allocations that the step makes to the counter.
template <typename Step>
void counted(unsigned long long* counter, const Step& step) {
    const unsigned long long before = counting_allocator::allocations.load();
    step();
    *counter += counting_allocator::allocations.load() - before;
}

// The four pools, each filled with enough nodes for its share of the flight and the churn.
void fillPools(Global* pools, int perGroup) {
    for (int i = 0; i < perGroup; ++i) {
        pools->addAvailableBullet0(Bullet::createWithSpriteFrameName("d4.png"));
        pools->addAvailableBullet(Bullet::createWithArmatureName("pb_class_a"));
        pools->addAvailableBullet2(Bullet::createWithArmatureName("pb_class_b"));
        pools->addAvailableBullet3(Bullet::createWithSpriteFrameName("d4.png"));
    }
}

// The shipped pack's shot and fighter assets, and a running scene.
engine::Scene* runOnTheShippedBullets() {
    bench::loadShotAssets();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    return scene;
}

// The shots in flight, oldest first, by slot; a slot is refilled when its shot is returned.
struct Flight {
    Bullet* shot = nullptr;
    bool player = false;
};

class Battle {
  public:
    Battle(int perSide, engine::Node* layer) : layer_(layer), flights_(2 * perSide) {}

    // Returns the slot's shot to its pool as the collision pass does, then takes and launches a
    // new one.
    void replace(std::size_t slot, Allocations* allocations) {
        Flight& flight = flights_[slot];
        if (flight.shot != nullptr) {
            counted(&allocations->scene, [&] { flight.shot->removeFromParent(); });
            counted(&allocations->pools, [&] {
                if (flight.player) {
                    Tools::removeBulletWithType(flight.shot, flight.shot->getType());
                } else {
                    Tools::removeBulletWithType2(flight.shot, flight.shot->getType());
                }
            });
        }
        const bool player = slot % 2 == 0;
        const bool sprite = (slot / 2) % 2 == 0;
        Bullet* shot = nullptr;
        counted(&allocations->pools, [&] {
            Global* pools = Global::getInstance();
            shot = player ? (sprite ? pools->getAvailableBulletSingle0()
                                    : pools->getAvailableBulletSingle())
                          : (sprite ? pools->getAvailableBulletSingle3()
                                    : pools->getAvailableBulletSingle2());
        });
        flight.shot = shot;
        flight.player = player;
        shot->setPosition(static_cast<float>(slot % 480), player ? 100.0f : 754.0f);
        counted(&allocations->scene, [&] { layer_->addChild(shot); });
        counted(&allocations->launches, [&] { launch(shot, player, sprite); });
    }

    std::size_t size() const { return flights_.size(); }

  private:
    static void launch(Bullet* shot, bool player, bool sprite) {
        if (player) {
            if (sprite) {
                Tools::playAction(shot, 0, 600);
            } else {
                Tools::playActionJc(shot, 10, 600, 854);
            }
            return;
        }
        // An enemy's ordinary shot: straight down the screen, then back to its pool.
        shot->setBulletType(BULLET_PLAIN);
        shot->runAction(engine::Sequence::create(
            engine::MoveBy::create(3.0f, engine::Vec2(0, -900)), engine::CallFunc::create([shot] {
                shot->removeFromParent();
                Tools::removeBulletWithType2(shot, shot->getType());
            })));
    }

    engine::Node* layer_;
    std::vector<Flight> flights_;
};

void BM_BattleFrameOfPooledShots(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    const int replacedPerFrame = 2 * perSide / kReplacedShare;
    engine::testing::Host host;
    bench::Session session;
    engine::Scene* scene = runOnTheShippedBullets();
    engine::Director* director = engine::Director::getInstance();
    engine::Node* layer = engine::Node::create();
    scene->addChild(layer);
    Global* pools = Global::getInstance();
    // Each group serves half a side's flight and a frame's churn, with room to spare.
    fillPools(pools, perSide / 2 + replacedPerFrame + 16);

    Battle battle(perSide, layer);
    Allocations allocations;
    std::size_t next = 0;
    const auto frame = [&] {
        for (int i = 0; i < replacedPerFrame; ++i) {
            battle.replace(next, &allocations);
            next = (next + 1) % battle.size();
        }
        director->mainLoop();
    };
    // Fill the flight and let the first frames make whatever they keep.
    for (std::size_t slot = 0; slot < battle.size(); ++slot) {
        battle.replace(slot, &allocations);
    }
    for (int i = 0; i < 120; ++i) {
        frame();
    }

    allocations = Allocations();
    const unsigned long long before = counting_allocator::allocations.load();
    const bench::Stopwatch stopwatch;
    for (auto _ : state) {
        frame();
    }
    const double frameMs = stopwatch.msPer(state.iterations());
    const double frames = static_cast<double>(state.iterations());
    const auto perFrame = [frames](unsigned long long count) {
        return static_cast<double>(count) / frames;
    };
    const double total = perFrame(counting_allocator::allocations.load() - before);
    const double inPools = perFrame(allocations.pools);
    const double inScene = perFrame(allocations.scene);
    const double inLaunches = perFrame(allocations.launches);
    const double inFrame = total - inPools - inScene - inLaunches;

    state.counters["shots_in_flight"] = static_cast<double>(battle.size());
    state.counters["replaced_per_frame"] = replacedPerFrame;
    state.counters["time_per_shot"] = benchmark::Counter(
        static_cast<double>(battle.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_frame"] = total;
    state.counters["allocations_in_pools"] = inPools;
    state.counters["allocations_on_and_off_scene"] = inScene;
    state.counters["allocations_in_launches"] = inLaunches;
    state.counters["allocations_in_engine_frame"] = inFrame;
    char text[320];
    std::snprintf(text, sizeof text,
                  "%zu shots in flight, %d replaced a frame: %.3f ms a frame (%.2f us a shot), "
                  "%s; heap allocations per frame %.1f: pool takes and returns %.1f, on and off "
                  "the scene %.1f, launches %.1f, engine frame %.1f",
                  battle.size(), replacedPerFrame, frameMs,
                  1000.0 * frameMs / static_cast<double>(battle.size()),
                  bench::budgetShare(frameMs).c_str(), total, inPools, inScene, inLaunches,
                  inFrame);
    bench::report(bench::named("BM_BattleFrameOfPooledShots", perSide), text);
}

BENCHMARK(BM_BattleFrameOfPooledShots)->Arg(60)->Arg(300)->Arg(600)->Unit(benchmark::kMicrosecond);

// Enemies firing the barrages of the content pack, one of every bullet pattern type, each enemy
// starting its next wave once a second as its track's legs would.
constexpr int kFiringEnemies = 40;
constexpr int kFirstContentBarrage = 101;
constexpr int kContentBarrages = 14;
constexpr int kFramesPerWave = 60;

void BM_BattleFrameOfFiringEnemies(benchmark::State& state) {
    engine::testing::Host host;
    bench::Session session;
    engine::Scene* scene = runOnTheShippedBullets();
    engine::Director* director = engine::Director::getInstance();
    PlaneLayer* layer = bench::scriptlessBattle(0);
    scene->addChild(layer);
    Global* pools = Global::getInstance();

    // One wave per content barrage; enemy i starts at wave i so that every type is in the air.
    std::vector<std::vector<int>> ids;
    std::vector<std::vector<float>> delays;
    std::vector<std::vector<float>> attacks;
    for (int wave = 0; wave < kContentBarrages; ++wave) {
        ids.push_back({kFirstContentBarrage + wave});
        delays.push_back({0});
        attacks.push_back({10});
    }
    std::vector<EnemyPlane*> enemies;
    for (int i = 0; i < kFiringEnemies; ++i) {
        EnemyPlane* enemy = EnemyPlane::create();
        enemy->showNode = engine::Node::create();
        enemy->addChild(enemy->showNode);
        enemy->setPLayer(layer);
        enemy->setPosition(12.0f * static_cast<float>(i), 700);
        enemy->waveBarrages = &ids;
        enemy->waveDelays = &delays;
        enemy->waveAttacks = &attacks;
        enemy->waveCount = kContentBarrages;
        enemy->waveLimit = 99999999;
        enemy->waveCounter = i % kContentBarrages;
        layer->addChild(enemy);
        pools->enemyPlanes.pushBack(enemy);
        enemies.push_back(enemy);
    }
    unsigned long long frameNumber = 0;
    unsigned long long inWaveStarts = 0;
    const auto frame = [&] {
        counted(&inWaveStarts, [&] {
            for (int i = 0; i < kFiringEnemies; ++i) {
                if ((frameNumber + static_cast<unsigned long long>(i) * 3) % kFramesPerWave == 0) {
                    enemies[static_cast<std::size_t>(i)]->lauchBullet(enemies[i]);
                }
            }
        });
        ++frameNumber;
        director->mainLoop();
    };
    // Long enough for the slowest shots to come back, so the pools hold what the battle needs.
    for (int i = 0; i < 900; ++i) {
        frame();
    }
    if (!bench::battleRuns(state, layer, layer->myPlane, layer, frame)) {
        return;
    }
    inWaveStarts = 0;
    const std::size_t poolBefore =
        pools->availableBullets2.size() + pools->unAvailableBullets2.size() +
        pools->availableBullets3.size() + pools->unAvailableBullets3.size();
    const unsigned long long before = counting_allocator::allocations.load();
    const bench::Stopwatch stopwatch;
    for (auto _ : state) {
        frame();
    }
    const double frameMs = stopwatch.msPer(state.iterations());
    const double frames = static_cast<double>(state.iterations());
    const double total =
        static_cast<double>(counting_allocator::allocations.load() - before) / frames;
    const double starts = static_cast<double>(inWaveStarts) / frames;
    const std::size_t poolAfter =
        pools->availableBullets2.size() + pools->unAvailableBullets2.size() +
        pools->availableBullets3.size() + pools->unAvailableBullets3.size();
    state.counters["enemies"] = kFiringEnemies;
    state.counters["enemy_shots_in_flight"] = static_cast<double>(pools->enemyBullets.size());
    state.counters["allocations_per_frame"] = total;
    state.counters["allocations_in_wave_starts"] = starts;
    state.counters["allocations_in_engine_frame"] = total - starts;
    char text[320];
    std::snprintf(text, sizeof text,
                  "%d enemies firing, %zu shots in flight (%zu pooled, %zu made while measured): "
                  "%.3f ms a frame, %s; heap allocations per frame %.1f: wave starts %.1f, engine "
                  "frame (volleys, shots, flights) %.1f",
                  kFiringEnemies, pools->enemyBullets.size(), poolAfter, poolAfter - poolBefore,
                  frameMs, bench::budgetShare(frameMs).c_str(), total, starts, total - starts);
    bench::report("BM_BattleFrameOfFiringEnemies", text);
}

BENCHMARK(BM_BattleFrameOfFiringEnemies)->Unit(benchmark::kMicrosecond);

// Every shot of the fighter that is still on the scene.
std::size_t fighterShotsInFlight(MyPlane* plane) {
    std::size_t count = 0;
    for (engine::Node* child : plane->getChildren()) {
        count += dynamic_cast<Bullet*>(child) != nullptr ? 1 : 0;
    }
    for (Equipment* piece :
         std::vector<Equipment*>{plane->host, plane->leftWingman, plane->rightWingman}) {
        for (engine::Node* child : piece->getShowSprite()->getChildren()) {
            count += dynamic_cast<Bullet*>(child) != nullptr ? 1 : 0;
        }
    }
    return count;
}

constexpr int kSkillTargets = 8;

// The player's fighter of the argument, in battle, firing at rating 5 with all its pieces into an
// empty sky (without a collision pass, homing shots would circle standing enemies for ever; the
// guided side weapon of 102 holds its fire without one); every shot flies its recipe and goes back
// to its pool. With `superSkill` the fighter stands on a battle layer and runs its super skill,
// its clock held short of its end so that every measured frame is a frame of the skill. Reports
// the time and the heap allocations of a steady-state frame (the goal is none).
void fighterAtRatingFive(benchmark::State& state, bool superSkill) {
    const int fighter = static_cast<int>(state.range(0));
    engine::testing::Host host;
    bench::Session session;
    bench::loadShotAssets();
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    armatures->addArmatureFileInfo("animation/skill/skill_a.ExportJson");
    armatures->addArmatureFileInfo("animation/ui/wareff/war_eff_a.ExportJson");
    armatures->addArmatureFileInfo("animation/ui/wareff/war_eff_b.ExportJson");
    engine::Scene* scene = engine::Scene::create();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    Global* pools = Global::getInstance();
    pools->initPar();
    Tools::getInstance()->measureBullets.pushBack(Bullet::createWithArmatureName("pb_class_a"));
    MyPlane* plane = MyPlane::createEquipmentWithFids(
        {fighter, fighter + 100, fighter + 200, fighter + 300}, engine::Vec2(240, 150), true, 1);
    PlaneLayer* layer = nullptr;
    if (superSkill) {
        layer = bench::scriptlessBattle(0);
        scene->addChild(layer);
        layer->addChild(plane, 10);
        layer->myPlane = plane;
        // Targets for the skills that fire only at enemies (100 bombs the ones it marks).
        for (int i = 0; i < kSkillTargets; ++i) {
            bench::standingEnemy(layer, 60 + static_cast<float>(i) * 50, 600);
        }
    } else {
        scene->addChild(plane, 10);
    }
    plane->setLauchBullet(true);
    plane->setFireRating(5);
    plane->OpenAtk();
    // Ten seconds of fire fill the pools with what the steady state keeps in flight; a skill
    // gets five more seconds to reach its pose and its steady effect.
    for (int i = 0; i < 600; ++i) {
        director->mainLoop();
    }
    if (superSkill) {
        plane->absoluteField();
        for (int i = 0; i < 300; ++i) {
            plane->skillTime = 0;
            director->mainLoop();
        }
    }

    const auto frame = [&] {
        if (superSkill) {
            plane->skillTime = 0;
        }
        director->mainLoop();
    };
    // Without a layer the fighter flies on the bare scene, which cannot pause it.
    if (superSkill && !bench::battleRuns(state, layer, plane, scene, frame)) {
        return;
    }
    const bench::TimedFrames timed = bench::timeFrames(state, frame);
    const double frameMs = timed.frameMs;
    const double perFrame = timed.allocationsPerFrame;
    state.counters["shots_in_flight"] = static_cast<double>(fighterShotsInFlight(plane));
    state.counters["allocations_per_frame"] = perFrame;
    char text[256];
    std::snprintf(text, sizeof text,
                  "%zu shots on the scene: %.3f ms a frame, %s; heap allocations per frame %.1f",
                  fighterShotsInFlight(plane), frameMs, bench::budgetShare(frameMs).c_str(),
                  perFrame);
    bench::report(
        bench::named(superSkill ? "BM_FighterInSuperSkill" : "BM_FighterFiringAtRatingFive",
                     fighter),
        text);
    if (layer != nullptr) {
        layer->removeFromParent();
    }
}

void BM_FighterFiringAtRatingFive(benchmark::State& state) {
    fighterAtRatingFive(state, false);
}

void BM_FighterInSuperSkill(benchmark::State& state) {
    fighterAtRatingFive(state, true);
}

BENCHMARK(BM_FighterFiringAtRatingFive)
    ->Arg(100)
    ->Arg(101)
    ->Arg(102)
    ->Arg(103)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_FighterInSuperSkill)
    ->Arg(100)
    ->Arg(101)
    ->Arg(102)
    ->Arg(103)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN();
