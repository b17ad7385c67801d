// The battle played headlessly, nothing drawn. The first benchmark plays our densest stage (the
// most enemies of script and reinforcement fleets together) as the battle loading screen starts
// it, the fighter untouchable so that the stage plays on to its end and using its slot skills as
// a player does: once to warm up, then again, timed, reporting the time and the heap allocations
// of a frame of the second battle (the goal is none). The second holds a battle at fixed loads,
// 600, 2000 and 6000 player shots flying up through 40 enemies that do not die, and reports each
// frame's cost against the 16.7 ms budget of a 60 Hz frame and an empty battle frame, its cost a
// shot and how that grows with the shots.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "AudioUtil.h"
#include "BenchSupport.h"
#include "Bullet.h"
#include "CountingAllocator.h"
#include "EnemyPlane.h"
#include "GPlane.h"
#include "Global.h"
#include "MyPlane.h"
#include "MyUtil.h"
#include "PassInfo.h"
#include "PassProperty.h"
#include "PlaneLayer.h"
#include "StageLoading.h"
#include "UIScene.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Place.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "engine/testing/Host.h"

namespace {

using BattleBench = stage_battles::StageBattles;
using stage_battles::giveSkillUses;
using stage_battles::playFrame;
using stage_battles::untouchable;

constexpr int kLastStage = 3;
constexpr int kSteadyFrames = 600;
// The battle's pools grow over its first fifteen seconds, as the fighter's fire gets denser and
// its skills first fire.
constexpr int kPoolFillFrames = 900;
// A stage that has not ended after ten minutes of play never will.
constexpr int kLongestBattleFrames = 36000;
// The enemy of the dense frame, one of the shipped planes.
constexpr int kDenseEnemy = 1;

// Enemies a stage brings: its script's entries and those of its reinforcement fleets.
int enemiesOf(int stage) {
    char name[32];
    std::snprintf(name, sizeof name, "stage/stage%02d.json", stage);
    const std::unique_ptr<StageList> groups = MyUtil::getStageListInfo(name);
    int count = 0;
    if (groups == nullptr) {
        return count;
    }
    for (const auto& group : *groups) {
        count += group->entries != nullptr ? static_cast<int>(group->entries->size()) : 0;
        if (group->fleetIds == nullptr) {
            continue;
        }
        for (int fleet : *group->fleetIds) {
            const PassInfoList* entries = MyUtil::getFleetById(fleet);
            count += entries != nullptr ? static_cast<int>(entries->size()) : 0;
        }
    }
    return count;
}

int densestStage() {
    int densest = 1;
    for (int stage = 2; stage <= kLastStage; ++stage) {
        densest = enemiesOf(stage) > enemiesOf(densest) ? stage : densest;
    }
    return densest;
}

struct PlayedBattle {
    int frames = -1;  // -1 when the stage did not end
    int allocatingFrames = 0;
    unsigned long long allocations = 0;
};

// Plays the battle, the fighter untouchable and using its skills, until its stage is won or lost,
// counting the heap allocations and the frames that made any.
PlayedBattle playToEnd(BattleBench& bench, PlaneLayer* battle, int firstFrame) {
    PlayedBattle played;
    int frames = 0;
    while (!battle->stageCleared && !battle->gameIsOver) {
        if (frames == kLongestBattleFrames) {
            return played;
        }
        const unsigned long long before = counting_allocator::allocations.load();
        playFrame(bench, battle, firstFrame + frames);
        const unsigned long long made = counting_allocator::allocations.load() - before;
        played.allocations += made;
        played.allocatingFrames += made > 0 ? 1 : 0;
        ++frames;
    }
    played.frames = frames;
    return played;
}

// The first battle warms up what a session that has played a while has warm: the tables read,
// the lists grown to what the stage needs, the engine's free lists filled. The pools go with
// each battle, so the second one fills its own before it is measured, to the stage's end.
void BM_DensestStage(benchmark::State& state) {
    BattleBench bench;
    const int densest = densestStage();
    giveSkillUses();
    PlaneLayer* warmUp = bench.start(densest);
    if (warmUp == nullptr || playToEnd(bench, warmUp, 0).frames < 0) {
        state.SkipWithError("the warm-up battle did not start or did not end");
        return;
    }
    bench.endBattle();
    giveSkillUses();
    PlaneLayer* battle = bench.start(densest);
    if (battle == nullptr) {
        state.SkipWithError("the battle did not start");
        return;
    }
    for (int frame = 0; frame < kPoolFillFrames; ++frame) {
        playFrame(bench, battle, frame);
    }
    if (!bench::battleRuns(state, battle, battle->myPlane, battle,
                           [&] { playFrame(bench, battle, kPoolFillFrames); })) {
        return;
    }
    PlayedBattle played;
    const bench::Stopwatch stopwatch;
    for (auto _ : state) {
        played = playToEnd(bench, battle, kPoolFillFrames + 1);
    }
    const double battleMs = stopwatch.msPer(state.iterations());
    if (played.frames <= 0) {
        state.SkipWithError("the battle did not end");
        return;
    }
    const double perFrame = static_cast<double>(played.allocations) / played.frames;
    state.counters["stage"] = densest;
    state.counters["frames"] = played.frames;
    state.counters["frame_time"] = benchmark::Counter(
        played.frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_frame"] = perFrame;
    state.counters["allocating_frames"] = played.allocatingFrames;
    const double frameMs = battleMs / played.frames;
    char text[320];
    std::snprintf(text, sizeof text,
                  "stage %d (%d enemies), the %d frames to its end: %.3f ms a frame, %s; heap "
                  "allocations %llu, %.3f a frame, made in %d of the frames",
                  densest, enemiesOf(densest), played.frames, frameMs,
                  bench::budgetShare(frameMs).c_str(), played.allocations, perFrame,
                  played.allocatingFrames);
    bench::report("BM_DensestStage", text);
}

// Player shots that fly up the screen and start again from the bottom, forever.
void flyShots(PlaneLayer* battle, int count) {
    Global* pools = Global::getInstance();
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    for (int i = 0; i < count; ++i) {
        pools->addAvailableBullet0(Bullet::createWithSpriteFrameName("d4.png"));
        Bullet* shot = pools->getAvailableBulletSingle0();
        // Piercing: a shot goes on through every enemy, so the load stays as it is.
        shot->setBulletType(BULLET_PIERCING);
        shot->setAtk(1);
        shot->setTag(300);
        const engine::Vec2 from(static_cast<float>(i * 37 % static_cast<int>(screen.width)),
                                static_cast<float>(i * 53 % static_cast<int>(screen.height)));
        shot->setPosition(from);
        battle->addChild(shot, 10);
        shot->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(1.0f, engine::Vec2(0, screen.height)),
                                     engine::Place::create(engine::Vec2(from.x, 0)))));
    }
}

// Enemies spread over the upper half of the screen that no shot can kill.
void holdEnemies(PlaneLayer* battle, int count) {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    for (int i = 0; i < count; ++i) {
        EnemyPlane* enemy = EnemyPlane::createEnemy(MyUtil::getPlaneById(kDenseEnemy), battle);
        enemy->maxHp = enemy->hp = 1e12f;
        enemy->setAttacked(true);
        enemy->setPosition(40.0f + static_cast<float>(i % 8) * (screen.width - 80) / 7,
                           screen.height * 0.5f + static_cast<float>(i / 8) * 70.0f);
        battle->lowerLayer->addChild(enemy);
        Global::getInstance()->enemyPlanes.pushBack(enemy);
    }
}

// The sizes of the sweep: 40 enemies under ever more shots.
constexpr int kSweepShots[] = {600, 2000, 6000};
constexpr int kSweepEnemies = 40;

// Frame times of the loads measured so far, by shots: the sweep reads its smaller loads'.
std::map<int, double>& loadFrameMs() {
    static std::map<int, double> byShots;
    return byShots;
}

// The load's frame against the budget, the empty battle frame and the smallest load of the
// sweep: its cost per shot, and how that grows with the shots.
void reportLoad(int shots, int enemies, double frameMs, double allocations) {
    std::map<int, double>& measured = loadFrameMs();
    measured[shots] = frameMs;
    std::string text = bench::format("%d shots, %d enemies: %.3f ms a frame, %s", shots, enemies,
                                     frameMs, bench::budgetShare(frameMs).c_str());
    const auto empty = measured.find(0);
    if (shots > 0 && empty != measured.end() && empty->second >= bench::kShortestTimedMs) {
        const double perShotUs = 1000.0 * (frameMs - empty->second) / shots;
        text += bench::format(", %.1f x the empty battle frame, %.3f us a shot over it",
                              frameMs / empty->second, perShotUs);
        const auto smallest = measured.find(kSweepShots[0]);
        if (shots != kSweepShots[0] && smallest != measured.end() &&
            smallest->second - empty->second >= bench::kShortestTimedMs) {
            const double smallestPerShotUs =
                1000.0 * (smallest->second - empty->second) / kSweepShots[0];
            text += bench::format(", growth %.2f x the cost a shot at %d shots",
                                  perShotUs / smallestPerShotUs, kSweepShots[0]);
        }
    }
    text += bench::format("; heap allocations per frame %.2f", allocations);
    bench::report("BM_BattleFrameAtLoad/" + std::to_string(shots) + "/" + std::to_string(enemies),
                  text);
}

// A battle frame at a fixed load: no spawning, the fighter firing no shots of its own but
// counted as firing, so that every collision test runs.
void BM_BattleFrameAtLoad(benchmark::State& state) {
    const int shots = static_cast<int>(state.range(0));
    const int enemies = static_cast<int>(state.range(1));
    BattleBench bench;
    PlaneLayer* battle = bench.start(1);
    if (battle == nullptr || battle->myPlane == nullptr) {
        state.SkipWithError("the battle did not start");
        return;
    }
    battle->battleFrozen = true;
    battle->myPlane->CloseAtk();
    Global* pools = Global::getInstance();
    pools->clearBullets();
    flyShots(battle, shots);
    holdEnemies(battle, enemies);
    battle->myPlane->setLauchBullet(true);
    const auto frame = [&] {
        untouchable(battle);
        bench.host.step(1);
    };
    for (int i = 0; i < kSteadyFrames; ++i) {
        frame();
    }
    if (shots > 0 && !bench::battleRuns(state, battle, battle->myPlane, battle, frame)) {
        return;
    }
    const bench::TimedFrames timed = bench::timeFrames(state, frame);
    const double frameMs = timed.frameMs;
    const double allocations = timed.allocationsPerFrame;
    state.counters["shots"] = static_cast<double>(pools->myPlaneBullets.size());
    state.counters["enemies"] = static_cast<double>(pools->enemyPlanes.size());
    state.counters["allocations_per_frame"] = allocations;
    reportLoad(shots, enemies, frameMs, allocations);
}

BENCHMARK(BM_DensestStage)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameAtLoad)
    ->Args({0, 0})
    ->Args({kSweepShots[0], kSweepEnemies})
    ->Args({kSweepShots[1], kSweepEnemies})
    ->Args({kSweepShots[2], kSweepEnemies})
    ->Iterations(kSteadyFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN();
