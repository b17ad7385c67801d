// The engine at battle scale. Reports, after the runs, one line per benchmark:
// - a battle-like frame (sprites flying, created and removed every frame, looping armatures, a
//   drag) as a share of the 16.7 ms budget and against an empty frame, with its heap allocations;
// - clean-up at 1k, 10k and 100k nodes, with the growth from one size to the next (linear clean-up
//   grows about 10x): the median of many runs, each started with the caches emptied, so that every
//   size starts from the same state;
// - the cost of one timer call and one action step against a plain loop of std::function calls,
//   the two timed by turns in the same run, as the ratio of their medians.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Host.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Vec2;
using Clock = std::chrono::steady_clock;

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr int kRepetitions = 3;

// Figures gathered from the runs for the summary; the last run of a benchmark wins.
std::map<std::string, double>& figures() {
    static std::map<std::string, double> values;
    return values;
}

// Times are kept at their best over the repetitions: other work on the machine only slows runs.
void recordBest(const std::string& name, double value) {
    auto inserted = figures().emplace(name, value);
    if (!inserted.second && value < inserted.first->second) {
        inserted.first->second = value;
    }
}

// Allocations are kept at their worst.
void recordWorst(const std::string& name, double value) {
    auto inserted = figures().emplace(name, value);
    if (!inserted.second && value > inserted.first->second) {
        inserted.first->second = value;
    }
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// What a set-up leaves in the caches depends on its size: all of 1k nodes, a part of 100k. Each
// timed clean-up therefore starts with the caches emptied by a walk over a buffer twice the size
// of a large last-level cache, the same at every size.
void evictCaches() {
    constexpr std::size_t kBytes = 64 * 1024 * 1024;
    constexpr std::size_t kLine = 64;
    static std::vector<unsigned char> buffer(kBytes);
    for (std::size_t i = 0; i < kBytes; i += kLine) {
        ++buffer[i];
    }
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
}

class TickingNode : public Node {
  public:
    static TickingNode* create() {
        auto* node = new TickingNode();
        node->init();
        node->autorelease();
        return node;
    }
    void tick(float) { ++ticks; }
    int ticks = 0;
};

engine::Scene* startScene() {
    engine::Scene* scene = engine::Scene::create();
    Director::getInstance()->runWithScene(scene);
    return scene;
}

// A parent under the scene holding `count` ticking nodes, each with a timer and, if given, an
// action made by `makeAction`.
Node* addTickingNodes(Node* scene, int count, const std::function<engine::Action*()>& makeAction) {
    Node* parent = Node::create();
    scene->addChild(parent);
    for (int i = 0; i < count; ++i) {
        TickingNode* node = TickingNode::create();
        parent->addChild(node);
        node->schedule(schedule_selector(TickingNode::tick), 0.05f);
        if (makeAction) {
            node->runAction(makeAction());
        }
    }
    return parent;
}

void drainPool() {
    engine::AutoreleasePool::getInstance()->clear();
}

// Each growth case builds its load untimed, then times one clean-up of `count` nodes.
using GrowthCase = double (*)(Node* scene, int count);

double frameOfRemoveSelf(Node* scene, int count) {
    Node* parent = addTickingNodes(scene, count, nullptr);
    Director::getInstance()->mainLoop();
    for (Node* child : parent->getChildren()) {
        child->runAction(engine::RemoveSelf::create());
    }
    evictCaches();
    const Clock::time_point start = Clock::now();
    Director::getInstance()->mainLoop();
    const double seconds = secondsSince(start);
    parent->removeFromParent();
    return seconds;
}

double removeAllChildren(Node* scene, int count) {
    Node* parent = addTickingNodes(scene, count,
                                   [] { return engine::MoveBy::create(10.0f, Vec2(1.0f, 0.0f)); });
    drainPool();
    evictCaches();
    const Clock::time_point start = Clock::now();
    parent->removeAllChildren();
    const double seconds = secondsSince(start);
    parent->removeFromParent();
    return seconds;
}

double unscheduleOneByOne(Node* scene, int count) {
    Node* parent = addTickingNodes(scene, count, nullptr);
    drainPool();
    evictCaches();
    const Clock::time_point start = Clock::now();
    for (Node* child : parent->getChildren()) {
        child->unschedule(schedule_selector(TickingNode::tick));
    }
    const double seconds = secondsSince(start);
    parent->removeFromParent();
    return seconds;
}

double poolDrainOfTimerNodes(Node*, int count) {
    drainPool();
    for (int i = 0; i < count; ++i) {
        TickingNode::create()->schedule(schedule_selector(TickingNode::tick), 0.05f);
    }
    evictCaches();
    const Clock::time_point start = Clock::now();
    drainPool();
    return secondsSince(start);
}

double removePlainChildrenOneByOne(Node* scene, int count) {
    Node* parent = Node::create();
    scene->addChild(parent);
    for (int i = 0; i < count; ++i) {
        parent->addChild(Node::create());
    }
    drainPool();
    const Node::Children children = parent->getChildren();
    evictCaches();
    const Clock::time_point start = Clock::now();
    for (Node* child : children) {
        parent->removeChild(child);
    }
    const double seconds = secondsSince(start);
    parent->removeFromParent();
    return seconds;
}

// One listener, ten levels down, over `count` plain nodes; the time of one touch began (its end
// untimed). With `treeChanges`, a shot is added before each touch, as in battle, so that the
// dispatcher has to rank its listeners again.
double touchBegan(Node* scene, int count, bool treeChanges) {
    Node* parent = Node::create();
    scene->addChild(parent);
    for (int i = 0; i < count; ++i) {
        parent->addChild(Node::create());
    }
    Node* target = parent;
    for (int level = 0; level < 10; ++level) {
        Node* child = Node::create();
        target->addChild(child);
        target = child;
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(listener, target);
    engine::RefPtr<engine::Touch> touch(engine::Touch::create(0, Vec2(1.0f, 1.0f)));
    constexpr int kTouches = 200;
    double seconds = 0.0;
    for (int i = 0; i < kTouches; ++i) {
        if (treeChanges) {
            parent->addChild(Node::create());
        }
        const Clock::time_point start = Clock::now();
        dispatcher->dispatchTouchEvent(engine::EventTouch::EventCode::BEGAN, touch);
        seconds += secondsSince(start);
        dispatcher->dispatchTouchEvent(engine::EventTouch::EventCode::ENDED, touch);
    }
    parent->removeFromParent();
    return seconds / kTouches;
}

double touchBeganOverNodes(Node* scene, int count) {
    return touchBegan(scene, count, false);
}

double touchBeganAfterATreeChange(Node* scene, int count) {
    return touchBegan(scene, count, true);
}

struct NamedGrowthCase {
    const char* name;
    GrowthCase run;
};

const NamedGrowthCase kGrowthCases[] = {
    {"frame: N timer nodes run RemoveSelf", frameOfRemoveSelf},
    {"removeAllChildren of N timer+action nodes", removeAllChildren},
    {"unschedule N timers one by one", unscheduleOneByOne},
    {"pool drain of N unparented timer nodes", poolDrainOfTimerNodes},
    {"remove N plain children one by one", removePlainChildrenOneByOne},
    {"touch began, one listener over N nodes", touchBeganOverNodes},
    {"touch began after a tree change, same", touchBeganAfterATreeChange},
};

void runGrowthCase(benchmark::State& state, const NamedGrowthCase& growthCase, int count) {
    engine::testing::Host host;
    engine::Scene* scene = startScene();
    std::vector<double> times;
    for (auto _ : state) {
        const double seconds = growthCase.run(scene, count);
        state.SetIterationTime(seconds);
        times.push_back(seconds);
        // A frame between runs, as in a game: it drains the pool and sweeps what was cancelled.
        Director::getInstance()->mainLoop();
    }
    // The median: other work on the machine slows single runs down, mostly the large ones.
    figures()[std::string(growthCase.name) + "@" + std::to_string(count)] = median(times);
}

// Fixed repetitions: the set-up of each run dwarfs what is timed.
void registerGrowthRows() {
    const struct {
        int count;
        int iterations;
    } sizes[] = {{1000, 41}, {10000, 25}, {100000, 15}};
    for (const NamedGrowthCase& growthCase : kGrowthCases) {
        for (const auto& size : sizes) {
            const std::string name =
                std::string("BM_Growth/") + growthCase.name + "/" + std::to_string(size.count);
            const int count = size.count;
            benchmark::RegisterBenchmark(name.c_str(),
                                         [&growthCase, count](benchmark::State& state) {
                                             runGrowthCase(state, growthCase, count);
                                         })
                ->Iterations(size.iterations)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
}

// The battle: sprites fly for one second each, 10 new ones a frame and as many leaving, among
// looping armatures, with a finger dragging across a listening layer.
constexpr int kShotsPerFrame = 10;
constexpr int kShotFrames = 60;
constexpr int kArmatures = 40;

class Battle {
  public:
    Battle() {
        engine::FileUtils::getInstance()->setResourceRoot(FIXTURES_DIR);
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
            "armatures/hero.ExportJson");
        _texture = engine::TextureCache::getInstance()->addImage("images/tiny.png", "bench");
        engine::Scene* scene = startScene();
        _shots = Node::create();
        scene->addChild(_shots);
        for (int i = 0; i < kArmatures; ++i) {
            engine::Armature* armature = engine::Armature::create("hero");
            armature->getAnimation()->play("idle");
            armature->setPosition(Vec2(12.0f * static_cast<float>(i), 400.0f));
            scene->addChild(armature);
        }
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
            _dragged += touch->getDelta().x;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, scene);
        _host.touchDown(Vec2(240.0f, 100.0f));
    }

    void frame() {
        for (int i = 0; i < kShotsPerFrame; ++i) {
            fire();
        }
        _fingerX = _fingerX > 400.0f ? 80.0f : _fingerX + 3.0f;
        _host.touchMove(Vec2(_fingerX, 100.0f));
        Director::getInstance()->mainLoop();
    }

    std::size_t shotsFlying() const { return _shots->getChildrenCount(); }
    int shotsLanded() const { return _landed; }

  private:
    void fire() {
        engine::Sprite* shot = engine::Sprite::createWithTexture(_texture);
        shot->setPosition(Vec2(static_cast<float>(_fired++ % 480), 0.0f));
        _shots->addChild(shot);
        shot->runAction(engine::Sequence::create(
            engine::MoveBy::create(static_cast<float>(kShotFrames) / 60.0f, Vec2(0.0f, 854.0f)),
            engine::CallFunc::create([this] { ++_landed; }), engine::RemoveSelf::create(),
            nullptr));
    }

    engine::testing::Host _host;
    engine::Texture2D* _texture = nullptr;
    Node* _shots = nullptr;
    int _fired = 0;
    int _landed = 0;
    float _fingerX = 80.0f;
    float _dragged = 0.0f;
};

void BM_BattleFrame(benchmark::State& state) {
    Battle battle;
    // Fill the sky, then let the free lists and buffers reach their working size.
    for (int i = 0; i < 3 * kShotFrames; ++i) {
        battle.frame();
    }
    const unsigned long long before = counting_allocator::allocations.load();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        battle.frame();
    }
    const double seconds = secondsSince(start);
    const double frames = static_cast<double>(state.iterations());
    const double allocations = static_cast<double>(counting_allocator::allocations.load() - before);
    state.counters["heap_allocations_per_frame"] = allocations / frames;
    state.counters["shots_flying"] = static_cast<double>(battle.shotsFlying());
    recordBest("battle frame", seconds / frames);
    recordWorst("battle allocations per frame", allocations / frames);
    figures()["battle shots flying"] = static_cast<double>(battle.shotsFlying());
}

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

void BM_EmptyFrame(benchmark::State& state) {
    engine::testing::Host host;
    startScene();
    for (int i = 0; i < 10; ++i) {
        Director::getInstance()->mainLoop();
    }
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        Director::getInstance()->mainLoop();
    }
    recordBest("empty frame", secondsSince(start) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

// Per-element costs, each against a loop that calls one std::function per element doing the same
// work on the same nodes. The two are timed by turns, a frame then a loop, so that whatever else
// the machine does slows both alike; the figures are the medians.
constexpr int kElements = 10000;
constexpr int kPairedRounds = 401;

std::vector<TickingNode*> tickingNodes(Node* scene) {
    std::vector<TickingNode*> nodes;
    for (int i = 0; i < kElements; ++i) {
        TickingNode* node = TickingNode::create();
        scene->addChild(node);
        nodes.push_back(node);
    }
    return nodes;
}

void runCalls(const std::vector<std::function<void(float)>>& calls) {
    for (const auto& call : calls) {
        call(1.0f / 60.0f);
    }
    benchmark::ClobberMemory();
}

void timeFramesAgainstCalls(benchmark::State& state,
                            const std::vector<std::function<void(float)>>& calls,
                            const std::string& figureName) {
    for (int i = 0; i < 10; ++i) {
        Director::getInstance()->mainLoop();
        runCalls(calls);
    }
    std::vector<double> frames;
    std::vector<double> loops;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        Director::getInstance()->mainLoop();
        frames.push_back(secondsSince(start) / kElements);
        start = Clock::now();
        runCalls(calls);
        loops.push_back(secondsSince(start) / kElements);
    }
    figures()[figureName] = median(frames);
    figures()[figureName + " plain"] = median(loops);
    state.counters["ratio"] = median(frames) / median(loops);
}

void BM_TimerCallAgainstPlainLoop(benchmark::State& state) {
    engine::testing::Host host;
    engine::Scene* scene = startScene();
    std::vector<std::function<void(float)>> calls;
    for (TickingNode* node : tickingNodes(scene)) {
        node->schedule(schedule_selector(TickingNode::tick));
        calls.emplace_back([node](float dt) { node->tick(dt); });
    }
    timeFramesAgainstCalls(state, calls, "timer call");
}

BENCHMARK(BM_TimerCallAgainstPlainLoop)->Iterations(kPairedRounds);

void BM_ActionStepAgainstPlainLoop(benchmark::State& state) {
    engine::testing::Host host;
    engine::Scene* scene = startScene();
    std::vector<std::function<void(float)>> calls;
    const Vec2 step(1.0f / 60.0f, 0.0f);
    for (TickingNode* node : tickingNodes(scene)) {
        node->runAction(engine::MoveBy::create(1.0e6f, Vec2(1.0e6f, 0.0f)));
        calls.emplace_back([node, step](float) { node->setPosition(node->getPosition() + step); });
    }
    timeFramesAgainstCalls(state, calls, "action step");
}

BENCHMARK(BM_ActionStepAgainstPlainLoop)->Iterations(kPairedRounds);

double timeFrames(benchmark::State& state) {
    for (int i = 0; i < 10; ++i) {
        Director::getInstance()->mainLoop();
    }
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        Director::getInstance()->mainLoop();
    }
    return secondsSince(start) / static_cast<double>(state.iterations()) / kElements;
}

// Steady frames of many nodes, each running a move and an interval timer.
void BM_FrameOfMovingTickingNodes(benchmark::State& state) {
    engine::testing::Host host;
    engine::Scene* scene = startScene();
    for (TickingNode* node : tickingNodes(scene)) {
        node->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.0f, {10.0f, 0.0f})));
        node->schedule(schedule_selector(TickingNode::tick), 0.05f);
    }
    const unsigned long long before = counting_allocator::allocations.load();
    const double perNode = timeFrames(state);
    const double allocations =
        static_cast<double>(counting_allocator::allocations.load() - before) /
        static_cast<double>(state.iterations());
    state.counters["time_per_node"] = benchmark::Counter(perNode * 1e9);
    state.counters["heap_allocations_per_frame"] = allocations;
    recordBest("moving ticking node", perNode);
    recordWorst("moving ticking allocations per frame", allocations);
}

BENCHMARK(BM_FrameOfMovingTickingNodes)->Unit(benchmark::kMillisecond);

double figure(const std::string& name) {
    auto it = figures().find(name);
    return it == figures().end() ? 0.0 : it->second;
}

// A benchmark left out by the filter gave no figures and gets no line.
bool measured(const std::string& name) {
    return figures().count(name) > 0;
}

// One line per benchmark, each starting with its name, after the runs.
void printSummary() {
    std::printf("\n");
    const double battle = figure("battle frame");
    const double empty = figure("empty frame");
    if (measured("battle frame")) {
        std::printf(
            "BM_BattleFrame: a battle-like frame (%.0f shots flying, %d in and out a frame, %d "
            "armatures, a drag): %.3f ms, %.2f%% of the 16.7 ms budget, %.1fx an empty frame; "
            "heap allocations per frame %.2f (goal 0)\n",
            figure("battle shots flying"), kShotsPerFrame, kArmatures, battle * 1e3,
            100.0 * battle / kFrameBudgetSeconds, empty > 0.0 ? battle / empty : 0.0,
            figure("battle allocations per frame"));
    }
    if (measured("empty frame")) {
        std::printf("BM_EmptyFrame: %.3f us\n", empty * 1e6);
    }
    for (const NamedGrowthCase& growthCase : kGrowthCases) {
        const std::string name = growthCase.name;
        if (!measured(name + "@1000")) {
            continue;
        }
        const double small = figure(name + "@1000");
        const double medium = figure(name + "@10000");
        const double large = figure(name + "@100000");
        std::printf(
            "BM_Growth/%s: medians at 1k / 10k / 100k %.2f / %.2f / %.2f us, growth "
            "1k->10k %.1fx, 10k->100k %.1fx (linear ~10x)\n",
            growthCase.name, small * 1e6, medium * 1e6, large * 1e6,
            small > 0.0 ? medium / small : 0.0, medium > 0.0 ? large / medium : 0.0);
    }
    // Medians against a plain std::function loop; the goal is under 3x.
    const struct {
        const char* benchmark;
        const char* figure;
    } perElement[] = {{"BM_TimerCallAgainstPlainLoop", "timer call"},
                      {"BM_ActionStepAgainstPlainLoop", "action step"}};
    for (const auto& row : perElement) {
        if (!measured(row.figure)) {
            continue;
        }
        const double own = figure(row.figure);
        const double plain = figure(std::string(row.figure) + " plain");
        std::printf("%s: %s %.2f ns, plain loop %.2f ns: %.2fx (goal under 3x)\n", row.benchmark,
                    row.figure, own * 1e9, plain * 1e9, plain > 0.0 ? own / plain : 0.0);
    }
    if (measured("moving ticking node")) {
        std::printf(
            "BM_FrameOfMovingTickingNodes: %.2f ns a node; heap allocations per frame %.2f\n",
            figure("moving ticking node") * 1e9, figure("moving ticking allocations per frame"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerGrowthRows();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
