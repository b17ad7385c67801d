// The engine at battle scale. Reports, after the runs, one summary:
// - a battle-like frame (sprites flying, created and removed every frame, looping armatures, a
//   drag) as a share of the 16.7 ms budget and against an empty frame, with its heap allocations;
// - clean-up at 1k, 10k and 100k nodes, with the growth from one size to the next (linear clean-up
//   grows about 10x);
// - the cost of one timer call and one action step against a plain loop of std::function calls.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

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

std::atomic<unsigned long long> g_allocations{0};

void* countedAllocation(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return countedAllocation(size);
}
void* operator new[](std::size_t size) {
    return countedAllocation(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using engine::Director;
using engine::Node;
using engine::Vec2;
using Clock = std::chrono::steady_clock;

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Figures gathered from the runs for the summary; the last run of a benchmark wins.
std::map<std::string, double>& figures() {
    static std::map<std::string, double> values;
    return values;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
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
    const Clock::time_point start = Clock::now();
    parent->removeAllChildren();
    const double seconds = secondsSince(start);
    parent->removeFromParent();
    return seconds;
}

double unscheduleOneByOne(Node* scene, int count) {
    Node* parent = addTickingNodes(scene, count, nullptr);
    drainPool();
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
    const engine::RefVector<Node> children = parent->getChildren();
    const Clock::time_point start = Clock::now();
    for (Node* child : children) {
        parent->removeChild(child);
    }
    const double seconds = secondsSince(start);
    parent->removeFromParent();
    return seconds;
}

// One listener over `count` plain nodes; the time of one touch began (and its end, untimed).
double touchBeganOverNodes(Node* scene, int count) {
    Node* parent = Node::create();
    scene->addChild(parent);
    for (int i = 0; i < count; ++i) {
        parent->addChild(Node::create());
    }
    Node* target = Node::create();
    parent->addChild(target);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(listener, target);
    engine::RefPtr<engine::Touch> touch(engine::Touch::create(0, Vec2(1.0f, 1.0f)));
    constexpr int kTouches = 200;
    double seconds = 0.0;
    for (int i = 0; i < kTouches; ++i) {
        const Clock::time_point start = Clock::now();
        dispatcher->dispatchTouchEvent(engine::EventTouch::EventCode::BEGAN, touch);
        seconds += secondsSince(start);
        dispatcher->dispatchTouchEvent(engine::EventTouch::EventCode::ENDED, touch);
    }
    parent->removeFromParent();
    return seconds / kTouches;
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
    std::sort(times.begin(), times.end());
    figures()[std::string(growthCase.name) + "@" + std::to_string(count)] = times[times.size() / 2];
}

// Fixed repetitions: the set-up of each run dwarfs what is timed.
void registerGrowthRows() {
    const struct {
        int count;
        int iterations;
    } sizes[] = {{1000, 41}, {10000, 11}, {100000, 7}};
    for (const NamedGrowthCase& growthCase : kGrowthCases) {
        for (const auto& size : sizes) {
            const std::string name =
                std::string("Growth/") + growthCase.name + "/" + std::to_string(size.count);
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
    const unsigned long long before = g_allocations.load();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        battle.frame();
    }
    const double seconds = secondsSince(start);
    const double frames = static_cast<double>(state.iterations());
    const double allocations = static_cast<double>(g_allocations.load() - before);
    state.counters["heap_allocations_per_frame"] = allocations / frames;
    state.counters["shots_flying"] = static_cast<double>(battle.shotsFlying());
    figures()["battle frame"] = seconds / frames;
    figures()["battle allocations per frame"] = allocations / frames;
    figures()["battle shots flying"] = static_cast<double>(battle.shotsFlying());
}

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);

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
    figures()["empty frame"] = secondsSince(start) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// Per-element costs, each against a loop that calls one std::function per element doing the same
// work on the same nodes.
constexpr int kElements = 10000;

std::vector<TickingNode*> tickingNodes(Node* scene) {
    std::vector<TickingNode*> nodes;
    for (int i = 0; i < kElements; ++i) {
        TickingNode* node = TickingNode::create();
        scene->addChild(node);
        nodes.push_back(node);
    }
    return nodes;
}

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

void BM_TimerCall(benchmark::State& state) {
    engine::testing::Host host;
    engine::Scene* scene = startScene();
    for (TickingNode* node : tickingNodes(scene)) {
        node->schedule(schedule_selector(TickingNode::tick));
    }
    figures()["timer call"] = timeFrames(state);
}

BENCHMARK(BM_TimerCall)->Unit(benchmark::kMillisecond);

void BM_ActionStep(benchmark::State& state) {
    engine::testing::Host host;
    engine::Scene* scene = startScene();
    for (TickingNode* node : tickingNodes(scene)) {
        node->runAction(engine::MoveBy::create(1.0e6f, Vec2(1.0e6f, 0.0f)));
    }
    figures()["action step"] = timeFrames(state);
}

BENCHMARK(BM_ActionStep)->Unit(benchmark::kMillisecond);

void runPlainLoop(benchmark::State& state, const std::vector<std::function<void(float)>>& calls,
                  const char* figure) {
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        for (const auto& call : calls) {
            call(1.0f / 60.0f);
        }
        benchmark::ClobberMemory();
    }
    figures()[figure] = secondsSince(start) / static_cast<double>(state.iterations()) / kElements;
}

void BM_PlainTickLoop(benchmark::State& state) {
    engine::testing::Host host;
    engine::Scene* scene = startScene();
    std::vector<std::function<void(float)>> calls;
    for (TickingNode* node : tickingNodes(scene)) {
        calls.emplace_back([node](float dt) { node->tick(dt); });
    }
    runPlainLoop(state, calls, "plain tick call");
}

BENCHMARK(BM_PlainTickLoop)->Unit(benchmark::kMillisecond);

void BM_PlainMoveLoop(benchmark::State& state) {
    engine::testing::Host host;
    engine::Scene* scene = startScene();
    std::vector<std::function<void(float)>> calls;
    const Vec2 step(1.0f / 60.0f, 0.0f);
    for (TickingNode* node : tickingNodes(scene)) {
        calls.emplace_back([node, step](float) { node->setPosition(node->getPosition() + step); });
    }
    runPlainLoop(state, calls, "plain move call");
}

BENCHMARK(BM_PlainMoveLoop)->Unit(benchmark::kMillisecond);

// Steady frames of many nodes, each running a move and an interval timer.
void BM_FrameOfMovingTickingNodes(benchmark::State& state) {
    engine::testing::Host host;
    engine::Scene* scene = startScene();
    for (TickingNode* node : tickingNodes(scene)) {
        node->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.0f, {10.0f, 0.0f})));
        node->schedule(schedule_selector(TickingNode::tick), 0.05f);
    }
    const unsigned long long before = g_allocations.load();
    const double perNode = timeFrames(state);
    state.counters["time_per_node"] = benchmark::Counter(perNode * 1e9);
    state.counters["heap_allocations_per_frame"] =
        static_cast<double>(g_allocations.load() - before) /
        static_cast<double>(state.iterations());
}

BENCHMARK(BM_FrameOfMovingTickingNodes)->Unit(benchmark::kMillisecond);

double figure(const std::string& name) {
    auto it = figures().find(name);
    return it == figures().end() ? 0.0 : it->second;
}

void printSummary() {
    std::printf("\nSummary\n");
    const double battle = figure("battle frame");
    const double empty = figure("empty frame");
    std::printf(
        "battle-like frame (%.0f shots flying, %d in and out a frame, %d armatures, a drag):\n",
        figure("battle shots flying"), kShotsPerFrame, kArmatures);
    std::printf("  %.3f ms, %.2f%% of the 16.7 ms budget, %.1fx an empty frame (%.3f us)\n",
                battle * 1e3, 100.0 * battle / kFrameBudgetSeconds,
                empty > 0.0 ? battle / empty : 0.0, empty * 1e6);
    std::printf("  heap allocations per frame: %.2f (goal 0)\n",
                figure("battle allocations per frame"));
    std::printf(
        "clean-up growth (median at 1k / 10k / 100k; growth 1k->10k, 10k->100k; linear ~10x):\n");
    for (const NamedGrowthCase& growthCase : kGrowthCases) {
        const std::string name = growthCase.name;
        const double small = figure(name + "@1000");
        const double medium = figure(name + "@10000");
        const double large = figure(name + "@100000");
        std::printf("  %-42s %10.2f us %10.2f us %10.2f us   %5.1fx %5.1fx\n", growthCase.name,
                    small * 1e6, medium * 1e6, large * 1e6, small > 0.0 ? medium / small : 0.0,
                    medium > 0.0 ? large / medium : 0.0);
    }
    const double timer = figure("timer call");
    const double action = figure("action step");
    const double plainTick = figure("plain tick call");
    const double plainMove = figure("plain move call");
    std::printf("per element against a plain std::function loop (goal under 3x):\n");
    std::printf("  timer call  %.2f ns, plain %.2f ns: %.2fx\n", timer * 1e9, plainTick * 1e9,
                plainTick > 0.0 ? timer / plainTick : 0.0);
    std::printf("  action step %.2f ns, plain %.2f ns: %.2fx\n", action * 1e9, plainMove * 1e9,
                plainMove > 0.0 ? action / plainMove : 0.0);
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
