// The battle played headlessly, nothing drawn. The first benchmark plays every stage the pack
// ships as the battle loading screen starts it, the fighter untouchable so that the stage plays on
// to its end and using its slot skills as a player does, its saves written to a real folder: once
// to warm up, then again, timed frame by frame, reporting for the whole second play the heap
// allocations (the goal is none), the mean, worst and 99th percentile frame, and on its own the
// frame that builds the battle layer under the loading screen. The second holds a battle at fixed
// loads, 600, 2000, 6000 and 20000 of the fighter's piercing shots, 600 of them flying up through
// 40 of the stage's enemies that do not die, each with the hit box its content gives it, and the
// others below them where no enemy is, and reports the hits a frame (about a hundred at each load),
// each frame's cost against the 16.7 ms budget of a 60 Hz frame and an empty battle frame, its cost
// a shot and how that grows with the shots.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "CountingAllocator.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Place.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "engine/testing/Host.h"
#include "game/app/AudioUtil.h"
#include "game/app/StageLoading.h"
#include "game/app/UIScene.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/BulletModel.h"
#include "game/data/GPlane.h"
#include "game/data/MyUtil.h"
#include "game/data/PassInfo.h"
#include "game/data/PassProperty.h"

namespace {

using BattleBench = stage_battles::StageBattles;
using stage_battles::giveSkillUses;
using stage_battles::playFrame;
using stage_battles::untouchable;

constexpr int kSteadyFrames = 600;
// A stage that has not ended after ten minutes of play never will.
constexpr int kLongestBattleFrames = 36000;
// More hit points than the load benchmark's shots take, few enough that a hit shows in a float.
constexpr float kEnemyHp = 1e6f;
// No frame of a running battle may take more than this share of the budget.
constexpr double kSlowFrameShare = 0.25;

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

// Every frame of a stage's play, from the battle loading screen to the stage's end: the time and
// the heap allocations of each.
class PlayedStage {
  public:
    // Room for the longest play, so that keeping a frame's figures allocates nothing.
    PlayedStage() {
        frameMs.reserve(stage_battles::kLoadingFrames + kLongestBattleFrames);
        allocations.reserve(stage_battles::kLoadingFrames + kLongestBattleFrames);
    }

    // One frame played by `frame`, timed and counted.
    template <typename Frame>
    void play(const Frame& frame) {
        const unsigned long long before = counting_allocator::allocations.load();
        const bench::Stopwatch stopwatch;
        frame();
        const double ms = stopwatch.msPer(1);
        const unsigned long long made = counting_allocator::allocations.load() - before;
        frameMs.push_back(ms);
        allocations.push_back(made);
    }

    // Frames from `first` on.
    std::size_t framesFrom(std::size_t first) const {
        return first < frameMs.size() ? frameMs.size() - first : 0;
    }
    unsigned long long allocationsFrom(std::size_t first) const {
        unsigned long long sum = 0;
        for (std::size_t i = first; i < allocations.size(); ++i) {
            sum += allocations[i];
        }
        return sum;
    }
    int allocatingFramesFrom(std::size_t first) const {
        int count = 0;
        for (std::size_t i = first; i < allocations.size(); ++i) {
            count += allocations[i] > 0 ? 1 : 0;
        }
        return count;
    }
    double meanMsFrom(std::size_t first) const {
        double sum = 0;
        for (std::size_t i = first; i < frameMs.size(); ++i) {
            sum += frameMs[i];
        }
        return framesFrom(first) > 0 ? sum / static_cast<double>(framesFrom(first)) : 0.0;
    }
    // The frame time that `share` of the frames from `first` on do not exceed (1 gives the worst).
    double percentileMsFrom(std::size_t first, double share) const {
        if (framesFrom(first) == 0) {
            return 0.0;
        }
        std::vector<double> sorted(frameMs.begin() + static_cast<std::ptrdiff_t>(first),
                                   frameMs.end());
        std::sort(sorted.begin(), sorted.end());
        const auto rank =
            static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
        return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
    }
    double frameMsAt(std::size_t frame) const { return frameMs.at(frame); }
    std::size_t frames() const { return frameMs.size(); }

  private:
    std::vector<double> frameMs;
    std::vector<unsigned long long> allocations;
};

// Where in a played stage its battle began.
struct StagePlay {
    PlayedStage frames;
    // The frame in which the loading screen built the battle layer; -1 when it built none.
    long buildFrame = -1;
    bool ended = false;
};

// Plays the stage from its battle loading screen to its end, as a player does, the fighter out of
// harm and using its skills every ten seconds from the battle's start.
StagePlay playStage(BattleBench& bench, int stage) {
    StagePlay play;
    giveSkillUses();
    bench.load(stage);
    while (!BattleBench::started() && play.frames.frames() < stage_battles::kLoadingFrames) {
        const bool built = BattleBench::battle() != nullptr;
        play.frames.play([&] { bench.host.step(1); });
        if (!built && BattleBench::battle() != nullptr) {
            play.buildFrame = static_cast<long>(play.frames.frames()) - 1;
        }
    }
    PlaneLayer* battle = BattleBench::battle();
    if (battle == nullptr || !battle->battleStarted) {
        return play;
    }
    for (int frame = 0; !battle->stageCleared && !battle->gameIsOver; ++frame) {
        if (frame == kLongestBattleFrames) {
            return play;
        }
        play.frames.play([&] { playFrame(bench, battle, frame); });
    }
    play.ended = true;
    return play;
}

// The stage played twice in one session, the battle's saves written to a real folder. The first
// play warms what a session that has played a while has warm: the tables read, the engine's free
// lists filled. The pools go with each battle, so the second play, measured whole from the frame
// after the one that builds its battle layer, fills its own from what its loading made ahead.
void BM_Stage(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    BattleBench bench;
    if (!playStage(bench, stage).ended) {
        state.SkipWithError("the warm-up play did not start or did not end");
        return;
    }
    bench.endBattle();
    StagePlay measured;
    for (auto _ : state) {
        measured = playStage(bench, stage);
    }
    if (!measured.ended || measured.buildFrame < 0) {
        state.SkipWithError("the measured play did not start or did not end");
        return;
    }
    const PlayedStage& frames = measured.frames;
    const auto first = static_cast<std::size_t>(measured.buildFrame) + 1;
    const double worstMs = frames.percentileMsFrom(first, 1.0);
    const double p99Ms = frames.percentileMsFrom(first, 0.99);
    const double buildMs = frames.frameMsAt(static_cast<std::size_t>(measured.buildFrame));
    state.counters["frames"] = static_cast<double>(frames.framesFrom(first));
    state.counters["allocations"] = static_cast<double>(frames.allocationsFrom(first));
    state.counters["allocating_frames"] = frames.allocatingFramesFrom(first);
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["p99_frame_ms"] = p99Ms;
    state.counters["build_frame_ms"] = buildMs;
    bench::report(
        bench::named("BM_Stage", stage),
        bench::format("%d enemies, the %zu frames of its second play: heap allocations %llu, "
                      "made in %d frames; mean %.3f ms a frame (%s), worst %.3f ms (%.1f%% of the "
                      "budget, goal under %.0f%%), 99th percentile %.3f ms; the frame that "
                      "builds the battle layer %.3f ms",
                      enemiesOf(stage), frames.framesFrom(first), frames.allocationsFrom(first),
                      frames.allocatingFramesFrom(first), frames.meanMsFrom(first),
                      bench::budgetShare(frames.meanMsFrom(first)).c_str(), worstMs,
                      100.0 * worstMs / bench::kFrameBudgetMs, 100.0 * kSlowFrameShare, p99Ms,
                      buildMs));
}

// The fighter's first shot model in the battle's stock that hits with a box of the content's:
// a sprite shot's half extents, or an armature shot's collider bodies.
BulletModel* fighterShotModel() {
    for (const auto& [id, stock] : Global::getInstance()->shotStock) {
        BulletModel* model = MyUtil::getBulletById(id);
        if (model != nullptr && (model->btype != kSpriteKind || (model->w > 0 && model->h > 0))) {
            return model;
        }
    }
    return nullptr;
}

// A band of the screen that shots fly up through and start again from its bottom, forever: the
// enemies' upper half, or a lane below it where no enemy is, as most shots of a battle fly.
struct Lane {
    float bottom;
    float height;
};

// The enemies' band, from a little below the lowest row, and the lane far enough under it that a
// shot's first flight from anywhere in it ends below the enemies.
Lane enemyBand(const engine::Size& screen) {
    return {screen.height * 0.45f, screen.height * 0.55f};
}
Lane emptyLane(const engine::Size& screen) {
    return {0, screen.height * 0.2f};
}

// Player shots of the model, the first `hitting` of them through the enemies' band, the others
// up the empty lane, all at the speed of a shot that crosses the screen in a second.
void flyShots(PlaneLayer* battle, BulletModel* model, int count, int hitting) {
    Global* pools = Global::getInstance();
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    for (int i = 0; i < count; ++i) {
        Bullet* shot = nullptr;
        if (model->btype == kSpriteKind) {
            pools->addAvailableBullet0(Bullet::createWithBulletModel(model));
            shot = pools->getAvailableBulletSingle0();
        } else {
            pools->addAvailableBullet(Bullet::createWithBulletModel(model));
            shot = pools->getAvailableBulletSingle();
        }
        // Piercing: a shot goes on through every enemy, hitting each once, so the load stays.
        shot->setBulletType(BULLET_PIERCING);
        shot->setAtk(1);
        shot->setTag(MyPlane::kHostTag);
        const Lane lane = i < hitting ? enemyBand(screen) : emptyLane(screen);
        const engine::Vec2 from(
            static_cast<float>(i * 37 % static_cast<int>(screen.width)),
            lane.bottom + static_cast<float>(i * 53 % static_cast<int>(lane.height)));
        shot->setPosition(from);
        battle->addChild(shot, 10);
        shot->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(lane.height / screen.height, engine::Vec2(0, lane.height)),
            engine::Place::create(engine::Vec2(from.x, lane.bottom)),
            engine::CallFunc::create([shot] { shot->clearHitEnemies(); }), nullptr)));
    }
}

// The first enemy of the stage's script that the script's own records give collision
// rectangles, made as the script makes it; null when none does.
EnemyPlane* scriptEnemy(PlaneLayer* battle) {
    for (const auto& group : *PlaneLayer::stageData) {
        if (group->entries == nullptr) {
            continue;
        }
        for (const auto& entry : *group->entries) {
            EnemyPlane* enemy = EnemyPlane::createEnemy(MyUtil::getPlaneById(entry->pid), battle);
            if (enemy != nullptr && !enemy->rectCollision.empty()) {
                return enemy;
            }
        }
    }
    return nullptr;
}

// How much every listed enemy has lost: with shots of attack 1, the hits taken.
double damageTaken() {
    double lost = 0;
    for (const EnemyPlane* enemy : Global::getInstance()->enemyPlanes) {
        lost += static_cast<double>(enemy->maxHp - enemy->hp);
    }
    return lost;
}

// Enemies of the script spread over the upper half of the screen, with more hit points than the
// run can take, in no second form; false when the script gives none with rectangles.
bool holdEnemies(PlaneLayer* battle, int count) {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    for (int i = 0; i < count; ++i) {
        EnemyPlane* enemy = scriptEnemy(battle);
        if (enemy == nullptr) {
            return false;
        }
        enemy->maxHp = enemy->hp = kEnemyHp;
        enemy->formAnimation = "-1";
        enemy->setAttacked(true);
        enemy->setPosition(40.0f + static_cast<float>(i % 8) * (screen.width - 80) / 7,
                           screen.height * 0.5f + static_cast<float>(i / 8) * 70.0f);
        battle->lowerLayer->addChild(enemy);
        Global::getInstance()->enemyPlanes.pushBack(enemy);
    }
    return true;
}

// The sizes of the sweep: 40 enemies under ever more shots, of which as many as the smallest
// load has fly through the enemies, so that the hits stay at about a hundred a frame.
constexpr int kSweepShots[] = {600, 2000, 6000, 20000};
constexpr int kSweepEnemies = 40;
constexpr int kHittingShots = kSweepShots[0];

// Frame times of the loads measured so far, by shots: the sweep reads its smaller loads'.
std::map<int, double>& loadFrameMs() {
    static std::map<int, double> byShots;
    return byShots;
}

// The load's frame against the budget, the empty battle frame and the smallest load of the
// sweep: its cost per shot, and how that grows with the shots.
void reportLoad(int shots, int enemies, double frameMs, double hits, double allocations) {
    std::map<int, double>& measured = loadFrameMs();
    measured[shots] = frameMs;
    std::string text =
        bench::format("%d shots, %d enemies, %.1f hits a frame: %.3f ms a frame, %s", shots,
                      enemies, hits, frameMs, bench::budgetShare(frameMs).c_str());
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
            text += bench::format(", %.2f x the cost a shot at %d shots (goal under 1.3 x)",
                                  perShotUs / smallestPerShotUs, kSweepShots[0]);
        }
    }
    text += bench::format("; heap allocations per frame %.2f", allocations);
    bench::report("BM_BattleFrameAtLoad/" + std::to_string(shots) + "/" + std::to_string(enemies),
                  text);
}

// A battle frame at a fixed load: no spawning, the fighter firing no shots of its own but
// counted as firing, so that every collision test runs, and the shots hitting the enemies they
// fly through.
void BM_BattleFrameAtLoad(benchmark::State& state) {
    const int shots = static_cast<int>(state.range(0));
    const int enemies = static_cast<int>(state.range(1));
    BattleBench bench;
    PlaneLayer* battle = bench.start(1);
    if (battle == nullptr || battle->myPlane == nullptr) {
        state.SkipWithError("the battle did not start");
        return;
    }
    BulletModel* model = fighterShotModel();
    if (model == nullptr) {
        state.SkipWithError("the fighter has no shot with a hit box");
        return;
    }
    battle->battleFrozen = true;
    battle->myPlane->CloseAtk();
    Global* pools = Global::getInstance();
    pools->clearBullets();
    flyShots(battle, model, shots, std::min(shots, kHittingShots));
    if (!holdEnemies(battle, enemies)) {
        state.SkipWithError("no enemy of the script has collision rectangles");
        return;
    }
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
    const double damageBefore = damageTaken();
    const bench::TimedFrames timed = bench::timeFrames(state, frame);
    const double hits = (damageTaken() - damageBefore) / static_cast<double>(state.iterations());
    if (shots > 0 && enemies > 0 && hits <= 0) {
        state.SkipWithError("no shot hit an enemy");
        return;
    }
    state.counters["shots"] = static_cast<double>(pools->myPlaneBullets.size());
    state.counters["enemies"] = static_cast<double>(pools->enemyPlanes.size());
    state.counters["hits_per_frame"] = hits;
    state.counters["allocations_per_frame"] = timed.allocationsPerFrame;
    reportLoad(shots, enemies, timed.frameMs, hits, timed.allocationsPerFrame);
}

BENCHMARK(BM_BattleFrameAtLoad)
    ->Args({0, 0})
    ->Args({kSweepShots[0], kSweepEnemies})
    ->Args({kSweepShots[1], kSweepEnemies})
    ->Args({kSweepShots[2], kSweepEnemies})
    ->Args({kSweepShots[3], kSweepEnemies})
    ->Iterations(kSteadyFrames)
    ->Unit(benchmark::kMicrosecond);

// One run of the stage benchmark for each stage the pack ships.
void registerStages() {
    for (const int stage : stage_battles::shippedStages()) {
        benchmark::RegisterBenchmark(bench::named("BM_Stage", stage).c_str(), BM_Stage)
            ->Arg(stage)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerStages();
    return bench::runAll(argc, argv);
}
