// The battle played headlessly, nothing drawn. The first benchmark plays our densest stage (the
// most enemies of script and reinforcement fleets together) as the battle loading screen starts
// it, the fighter untouchable so that the stage plays on to its end and using its slot skills as
// a player does: once to warm up, then again, timed, reporting the time and the heap allocations
// of a frame of the second battle (the goal is none). The second holds a battle at a fixed load,
// 600 player shots flying up through 40 enemies that do not die, and reports its frame's cost as a
// ratio to an empty battle frame and to the 16.7 ms budget of a 60 Hz frame.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "AudioUtil.h"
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

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr int kLastStage = 3;
// Frames the battle loading screen may take to bring the battle in.
constexpr int kLoadingFrames = 600;
constexpr int kSteadyFrames = 600;
// The battle's pools grow over its first fifteen seconds, as the fighter's fire gets denser and
// its skills first fire.
constexpr int kPoolFillFrames = 900;
// The fighter uses each of its ready slot skills every ten seconds, with uses enough for both
// battles.
constexpr int kSkillTapFrames = 600;
constexpr int kSkillUsesGiven = 50;
constexpr int kFirstSkill = 100;
constexpr int kLastSkill = 104;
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

// A fresh install on the shipped content in a save folder of its own, with the one scene running
// and one stage's battle brought in by the battle loading screen.
class BattleBench {
  public:
    BattleBench() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bench-battle-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            saveDir = pattern;
        }
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(std::string(CONTENT_DIR) + "/");
        files->setSearchPaths({"json"});
        files->setWritablePath(saveDir + "/");
        MyUtil::isEncoding = true;
        // A player past the first battle's tutorial, whose prompts hold the battle.
        engine::SettingsStore::getInstance()->setBoolForKey("isXinShou2", false);
        engine::Director::getInstance()->runWithScene(UIScene::getInstance());
        // The shared sheets and armatures that the launch's loading screen brings in.
        UIScene::getInstance()->loadGlobalResource();
        // Sound effects on, as a fresh install starts.
        AudioUtil::setEffectState(true);
    }

    ~BattleBench() {
        endBattle();
        MyUtil::isEncoding = false;
        std::error_code ignored;
        std::filesystem::remove_all(saveDir, ignored);
    }

    // The stage's battle after its sortie; null when it did not start.
    PlaneLayer* start(int stage) {
        const PassProperty* record = MyUtil::getPassPropertyById(stage);
        UIScene::getInstance()->addChild(
            StageLoading::createWithParam(stage, record != nullptr ? record->combat : 0,
                                          StageLoading::kStageMode),
            50, UIScene::kLoadingTag);
        if (!host.stepUntil([this] { return battle() != nullptr && battle()->battleStarted; },
                            kLoadingFrames)) {
            return nullptr;
        }
        return battle();
    }

    // The battle and its dialogs leave; as the battle's own end does, the pools go with it.
    void endBattle() {
        if (PlaneLayer* layer = battle()) {
            layer->removeFromParent();
            host.step(1);
        }
        Global::getInstance()->clearBullets();
        Global::getInstance()->clearWarBuffer();
    }

    static PlaneLayer* battle() {
        return dynamic_cast<PlaneLayer*>(
            UIScene::getInstance()->getChildByTag(UIScene::kBattleTag));
    }

    engine::testing::Host host;

  private:
    std::string saveDir;
};

// Uses of every slot skill, as bought in the shop.
void giveSkillUses() {
    for (int sid = kFirstSkill; sid <= kLastSkill; ++sid) {
        MyUtil::subActivateSkillNum(sid, -kSkillUsesGiven);
    }
}

// A tap on each slot that holds a skill (a locked one would offer its pack) and is not running.
void useReadySkills(PlaneLayer* battle) {
    for (int slot = 0; slot < static_cast<int>(battle->skillSlotIds.size()); ++slot) {
        if (battle->skillSlotIds[slot] > 0 && !battle->slotActive[slot]) {
            battle->openCurrentSkill(slot);
        }
    }
}

// Keeps the fighter out of harm for the whole run.
void untouchable(PlaneLayer* battle) {
    if (battle->myPlane != nullptr) {
        battle->myPlane->hitInvulnerable = true;
    }
}

// Plays the warm-up frames, then one frame per iteration, the fighter untouchable all along;
// answers the heap allocations of a timed frame.
double steadyFrames(BattleBench& bench, PlaneLayer* battle, int warmUp, benchmark::State& state) {
    for (int frame = 0; frame < warmUp; ++frame) {
        untouchable(battle);
        bench.host.step(1);
    }
    const unsigned long long before = counting_allocator::allocations.load();
    for (auto _ : state) {
        untouchable(battle);
        bench.host.step(1);
    }
    return static_cast<double>(counting_allocator::allocations.load() - before) /
           static_cast<double>(state.iterations());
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
// One frame of play, counted from the start of the battle's play.
void playFrame(BattleBench& bench, PlaneLayer* battle, int frame) {
    untouchable(battle);
    if (frame % kSkillTapFrames == kSkillTapFrames - 1) {
        useReadySkills(battle);
    }
    bench.host.step(1);
}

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
    PlayedBattle played;
    for (auto _ : state) {
        played = playToEnd(bench, battle, kPoolFillFrames);
    }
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
    std::printf(
        "stage %d (%d enemies), the %d frames to its end: heap allocations %llu, %.3f a frame, "
        "made in %d of the frames\n",
        densest, enemiesOf(densest), played.frames, played.allocations, perFrame,
        played.allocatingFrames);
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
    const double allocations = steadyFrames(bench, battle, kSteadyFrames, state);
    state.counters["shots"] = static_cast<double>(pools->myPlaneBullets.size());
    state.counters["enemies"] = static_cast<double>(pools->enemyPlanes.size());
    state.counters["allocations_per_frame"] = allocations;
}

// Milliseconds of one iteration of the run, on the wall clock or of the process's CPU time.
double milliseconds(const benchmark::BenchmarkReporter::Run& run, bool cpu) {
    const double time = cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
    return time / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000.0;
}

// The frame at 600 shots and 40 enemies against the empty battle frame and the frame budget,
// from the two runs above, by the wall clock and by CPU time (the wall clock also counts the
// profile's saves to disk that a battle frame makes now and then).
void reportLoadRatio(const std::vector<benchmark::BenchmarkReporter::Run>& runs) {
    const benchmark::BenchmarkReporter::Run* empty = nullptr;
    const benchmark::BenchmarkReporter::Run* loaded = nullptr;
    for (const auto& run : runs) {
        // The names go on with the iteration count.
        const std::string name = run.benchmark_name();
        if (name.rfind("BM_BattleFrameAtLoad/0/0/", 0) == 0) {
            empty = &run;
        } else if (name.rfind("BM_BattleFrameAtLoad/600/40/", 0) == 0) {
            loaded = &run;
        }
    }
    if (empty == nullptr || loaded == nullptr) {
        return;
    }
    std::printf("\n");
    for (bool cpu : {false, true}) {
        const double emptyMs = milliseconds(*empty, cpu);
        const double loadedMs = milliseconds(*loaded, cpu);
        std::printf(
            "battle frame at 600 shots and 40 enemies (%s): %.3f ms, %.1f x the empty battle "
            "frame (%.3f ms), %.2f%% of the %.1f ms frame budget\n",
            cpu ? "CPU time" : "wall clock", loadedMs, loadedMs / emptyMs, emptyMs,
            100.0 * loadedMs / kFrameBudgetMs, kFrameBudgetMs);
    }
}

// The console reporter, which also prints the ratio once every run has been reported.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        all.insert(all.end(), runs.begin(), runs.end());
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        reportLoadRatio(all);
    }

  private:
    std::vector<Run> all;
};

BENCHMARK(BM_DensestStage)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameAtLoad)
    ->Args({0, 0})
    ->Args({600, 40})
    ->Iterations(kSteadyFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
