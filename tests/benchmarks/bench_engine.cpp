// One frame of many nodes, each running a move action and an interval timer. Reports the time per
// node per frame and how many heap allocations a steady-state frame makes (the goal is none).

#include <benchmark/benchmark.h>

#include <cstdio>

#include "CountingAllocator.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"

namespace {

constexpr int kNodes = 10000;

class TickingNode : public engine::Node {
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

void BM_FrameOfMovingTickingNodes(benchmark::State& state) {
    engine::testing::Host host;
    engine::Scene* scene = engine::Scene::create();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        TickingNode* node = TickingNode::create();
        scene->addChild(node);
        node->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.0f, {10.0f, 0.0f})));
        node->schedule(schedule_selector(TickingNode::tick), 0.05f);
    }
    // Let the first frames make whatever they keep (pool drain, first sweeps).
    for (int i = 0; i < 120; ++i) {
        director->mainLoop();
    }

    const unsigned long long before = counting_allocator::allocations.load();
    for (auto _ : state) {
        director->mainLoop();
    }
    const unsigned long long allocations = counting_allocator::allocations.load() - before;

    state.counters["time_per_node"] = benchmark::Counter(
        kNodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["heap_allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    std::printf("steady-state frames: %lld, heap allocations in them: %llu\n",
                static_cast<long long>(state.iterations()), allocations);
}

BENCHMARK(BM_FrameOfMovingTickingNodes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
