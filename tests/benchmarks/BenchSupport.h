#pragma once

// What every battle benchmark shares: a session on the shipped content whose saves go to a fresh
// temporary folder removed at its end, the check that a battle about to be timed is running, and
// figures printed once after every run (not once per trial of an iteration count). Include it in
// the one source of a benchmark, which ends with BENCH_MAIN().

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "CountingAllocator.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Vec2.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/services/SettingsStore.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MyUtil.h"
#include "support/StageBattles.h"

namespace bench {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
// Frames shorter than this are within the clock's noise: no ratio is printed against them.
constexpr double kShortestTimedMs = 0.001;

using Session = stage_battles::Session;

// A battle layer on stage 1's records with no script, as it is once its sortie is over: the
// battle started and not frozen, the fighter (when it has one) and the enemies firing. Its stage
// neither spawns nor ends (an empty script would clear the stage at once and freeze the battle),
// so the benchmark's own load is all it holds.
// An enemy that stands where it is put on the layer's enemy layer, can be hit and never dies, with
// a 40 x 40 body; listed as live.
inline EnemyPlane* standingEnemy(PlaneLayer* layer, float x, float y) {
    EnemyPlane* enemy = EnemyPlane::create();
    enemy->setPLayer(layer);
    enemy->setAttacked(true);
    enemy->maxHp = enemy->hp = 1e12f;
    enemy->formAnimation = "-1";
    enemy->rectCollision = {engine::Rect(-20, -20, 40, 40)};
    enemy->setPosition(x, y);
    layer->lowerLayer->addChild(enemy);
    Global::getInstance()->enemyPlanes.pushBack(enemy);
    return enemy;
}

// What the battle's loading screen loads for the fighter and the shots: the shots' sheet, the
// shot and muzzle armatures and the fighter's and wingmen's exports. A benchmark without them
// times the engine logging missing assets.
inline void loadShotAssets() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        "animation/barrage_tx/pb_class_img.plist");
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    for (const char* name : {"pb_class_a", "pb_class_b", "bomb_tx_a", "barrage_tx_a"}) {
        armatures->addArmatureFileInfo(std::string("animation/barrage_tx/") + name + ".ExportJson");
    }
    for (int variant = 1; variant <= 4; ++variant) {
        for (const char* piece : {"fighter", "wingman"}) {
            armatures->addArmatureFileInfo(std::string("animation/fighter/") + piece + "1_" +
                                           std::to_string(variant) + ".ExportJson");
        }
    }
}

inline PlaneLayer* scriptlessBattle(int power) {
    PlaneLayer::stageData = std::make_unique<StageList>();
    PlaneLayer::stageData->push_back(std::make_unique<StageModel>());
    PlaneLayer* layer = PlaneLayer::create(1, power);
    PlaneLayer::stageData.reset();
    layer->battleStarted = true;
    layer->battleFrozen = false;
    EnemyPlane::isLauchEnemyBullet = true;
    if (layer->myPlane != nullptr) {
        layer->myPlane->setLauchBullet(true);
    }
    return layer;
}

// Where the shots under a node were, to tell whether the next frame moved them.
class ShotWatch {
  public:
    void look(const engine::Node* root) {
        where.clear();
        eachShot(root, [this](const Bullet* shot) { where[shot] = shot->getPosition(); });
    }

    // Some shot seen at the last look is still there, running, and somewhere else.
    bool moved(const engine::Node* root) const {
        bool any = false;
        eachShot(root, [this, &any](const Bullet* shot) {
            const auto seen = where.find(shot);
            any = any || (seen != where.end() && !shot->isPaused() &&
                          (seen->second.x != shot->getPosition().x ||
                           seen->second.y != shot->getPosition().y));
        });
        return any;
    }

  private:
    template <typename Visit>
    static void eachShot(const engine::Node* node, const Visit& visit) {
        for (const engine::Node* child : node->getChildren()) {
            if (const auto* shot = dynamic_cast<const Bullet*>(child)) {
                visit(shot);
            }
            eachShot(child, visit);
        }
    }

    std::unordered_map<const Bullet*, engine::Vec2> where;
};

// Plays one frame with `frame` and checks that the battle ran in it: the layer and the fighter
// (null for a benchmark without one) running and not paused, and shots under `shots` (the layer,
// or the scene a fighter flies on) moved. False, with the benchmark stopped with an error, when
// they did not: the figures would be those of a paused battle.
template <typename Frame>
bool battleRuns(benchmark::State& state, const PlaneLayer* layer, const MyPlane* fighter,
                const engine::Node* shots, const Frame& frame) {
    ShotWatch watch;
    watch.look(shots);
    frame();
    const char* why = nullptr;
    if (layer == nullptr || !layer->isRunning() || layer->isPaused() || layer->pauseOpen) {
        why = "the battle layer is not running";
    } else if (fighter != nullptr && (!fighter->isRunning() || fighter->isPaused())) {
        why = "the fighter is not running";
    } else if (!watch.moved(shots)) {
        why = "no shot moved in the last frame";
    }
    if (why != nullptr) {
        state.SkipWithError(why);
        return false;
    }
    return true;
}

// The wall-clock time of the timed loop, per iteration.
class Stopwatch {
  public:
    Stopwatch() : start(std::chrono::steady_clock::now()) {}
    double msPer(benchmark::IterationCount iterations) const {
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        return iterations > 0 ? spent.count() / static_cast<double>(iterations) : 0.0;
    }

  private:
    std::chrono::steady_clock::time_point start;
};

// What the timed loop measured of one frame.
struct TimedFrames {
    double frameMs = 0;
    double allocationsPerFrame = 0;
};

// Plays one frame with `frame` per iteration of the timed loop.
template <typename Frame>
TimedFrames timeFrames(benchmark::State& state, const Frame& frame) {
    const unsigned long long before = counting_allocator::allocations.load();
    const Stopwatch stopwatch;
    for (auto _ : state) {
        frame();
    }
    TimedFrames timed;
    timed.frameMs = stopwatch.msPer(state.iterations());
    timed.allocationsPerFrame =
        static_cast<double>(counting_allocator::allocations.load() - before) /
        static_cast<double>(state.iterations());
    return timed;
}

// The figures of each benchmark by its name, in the order the benchmarks first gave them; a later
// trial replaces an earlier one's.
inline std::vector<std::pair<std::string, std::string>>& figures() {
    static std::vector<std::pair<std::string, std::string>> byName;
    return byName;
}

inline void report(const std::string& name, const std::string& text) {
    for (auto& [known, figure] : figures()) {
        if (known == name) {
            figure = text;
            return;
        }
    }
    figures().emplace_back(name, text);
}

// The benchmark's name with its argument, as the figures name it.
inline std::string named(const char* benchmark, long long argument) {
    return std::string(benchmark) + "/" + std::to_string(argument);
}

// printf's text as a string.
inline std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
inline std::string format(const char* pattern, ...) {
    char text[512];
    va_list values;
    va_start(values, pattern);
    std::vsnprintf(text, sizeof text, pattern, values);
    va_end(values);
    return text;
}

// "x.xx% of the frame budget", or why there is no share for a frame too short to time.
inline std::string budgetShare(double frameMs) {
    if (frameMs < kShortestTimedMs) {
        return "too short to time against the frame budget";
    }
    return format("%.2f%% of the %.1f ms frame budget", 100.0 * frameMs / kFrameBudgetMs,
                  kFrameBudgetMs);
}

// Runs the benchmarks the flags pick with the reporter they ask for (colours included), then
// prints each benchmark's figures once.
inline int runAll(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!figures().empty()) {
        std::printf("\n");
    }
    for (const auto& [name, text] : figures()) {
        std::printf("%s: %s\n", name.c_str(), text.c_str());
    }
    return 0;
}

}  // namespace bench

#define BENCH_MAIN()                      \
    int main(int argc, char** argv) {     \
        return bench::runAll(argc, argv); \
    }                                     \
    static_assert(true, "a semicolon ends it")
