// The battle layer's own frame: a layer built by its whole start (fighter, background of two
// scrolling layers and two decoration sets, HUD, pools) whose every-frame handlers of the frame and
// the player control run each frame (background scroll, wingmen, fighter state) while a finger
// drags the fighter to and fro. Reports the time of a frame and the heap allocations of the three
// handlers in a steady state (the goal is none), apart from the engine's frame and the finger's
// touch events. The argument picks the fighter's state: 0 ordinary (trailing wingmen), 3 erupting
// (the orbit of fighter 103).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "CountingAllocator.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/services/SettingsStore.h"
#include "engine/testing/Host.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/BackgroudModel.h"
#include "game/data/MyUtil.h"
#include "game/data/StageInfo.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kOrbitPage = 3;
// The fighter's erupting state, which it enters on reaching the full fire rating.
constexpr int kEruptingState = 3;
constexpr int kFullFireRating = 5;
constexpr float kLongestEruption = 1e9f;

void addFrame(const std::string& name, float width, float height) {
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(nullptr, engine::Rect(0, 0, width, height)), name);
}

// Two endless layers of frame tiles and one decoration in each set.
std::unique_ptr<BackgroudModel> twoLayerBackground() {
    addFrame("far.png", 480, 200);
    addFrame("near.png", 480, 120);
    addFrame("cloud.png", 240, 100);
    auto record = std::make_unique<BackgroudModel>();
    *record->layerImages = {"01_far.png", "02_near.png"};
    *record->layerZ = {1, 2};
    *record->layerSpeeds = {1.5f, 4};
    *record->layerRepeats = {999999999, 999999999};
    *record->decoImages1 = {"03_cloud.png"};
    *record->decoZ1 = {3};
    *record->decoImages2 = {"03_cloud.png"};
    *record->decoZ2 = {4};
    record->decoSpeed1 = 6;
    record->decoSpeed2 = 9;
    record->decoMax1 = record->decoMax2 = 300;
    return record;
}

void BM_BattleLayerFrame(benchmark::State& state) {
    const int planeState = static_cast<int>(state.range(0));
    engine::testing::Host host;
    bench::Session session;
    bench::loadShotAssets();
    engine::SettingsStore::getInstance()->setIntegerForKey("page", kOrbitPage);
    const std::unique_ptr<BackgroudModel> background = twoLayerBackground();
    StageInfo* header = StageInfo::getInstance();
    header->bgModel = background.get();
    header->bgMove = true;
    engine::Scene* scene = engine::Scene::create();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);

    PlaneLayer* layer = bench::scriptlessBattle(100);
    scene->addChild(layer);
    layer->battleFrozen = false;
    MyPlane* plane = layer->myPlane;
    if (planeState == kEruptingState) {
        // Erupting as a player's fighter does, at the full fire rating, for the whole run.
        plane->setFireRating(kFullFireRating);
        layer->eruptDuration = kLongestEruption;
    }
    engine::Node* body = plane->host->getShowSprite();

    unsigned long long inHandlers = 0;
    unsigned long long inTouches = 0;
    unsigned long long frameNumber = 0;
    const auto counted = [](unsigned long long* counter, const auto& step) {
        const unsigned long long before = counting_allocator::allocations.load();
        step();
        *counter += counting_allocator::allocations.load() - before;
    };
    host.touchDown(body->getPosition());
    const auto frame = [&] {
        counted(&inTouches, [&] {
            const float sway = (frameNumber / 30) % 2 == 0 ? 4.0f : -4.0f;
            host.touchMove(body->getPosition() + engine::Vec2(sway, 0));
        });
        counted(&inHandlers, [&] {
            layer->backgroundMove(kFrame);
            layer->updateWingPlanePosition(kFrame);
            layer->updateMyPlaneState(kFrame);
        });
        ++frameNumber;
        director->mainLoop();
    };
    for (int i = 0; i < 600; ++i) {
        frame();
    }
    if (plane->planeState != planeState) {
        state.SkipWithError("the fighter is not in the state measured");
        return;
    }
    if (!bench::battleRuns(state, layer, plane, layer, frame)) {
        return;
    }
    inHandlers = 0;
    inTouches = 0;
    const unsigned long long before = counting_allocator::allocations.load();
    const bench::Stopwatch stopwatch;
    for (auto _ : state) {
        frame();
    }
    const double frameMs = stopwatch.msPer(state.iterations());
    host.touchUp(body->getPosition());
    const double frames = static_cast<double>(state.iterations());
    const double total =
        static_cast<double>(counting_allocator::allocations.load() - before) / frames;
    const double handlers = static_cast<double>(inHandlers) / frames;
    const double touches = static_cast<double>(inTouches) / frames;
    state.counters["allocations_per_frame"] = total;
    state.counters["allocations_in_handlers"] = handlers;
    state.counters["allocations_in_touches"] = touches;
    char text[256];
    std::snprintf(text, sizeof text,
                  "%.3f ms a frame, %s; heap allocations per frame %.2f: handlers (background, "
                  "wingmen, fighter state) %.2f, touch events %.2f, engine frame %.2f",
                  frameMs, bench::budgetShare(frameMs).c_str(), total, handlers, touches,
                  total - handlers - touches);
    bench::report(bench::named("BM_BattleLayerFrame", planeState), text);
    header->bgModel = nullptr;
    header->bgMove = false;
}

BENCHMARK(BM_BattleLayerFrame)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_MAIN();
