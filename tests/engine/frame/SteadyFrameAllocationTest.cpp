/*
 * Replaces the program's global operator new and delete with counting ones and uses the count to
 * show that running frames take nothing from the heap. The tests follow one pattern: build a
 * scene, step until buffers and free lists have grown to their working size, note the count, step
 * on and compare. Other counters prove that the work really went on in the measured frames, as an
 * idle scene would pass too.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/FreeLists.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Host.h"

// Every allocation of this test program is counted, so that a frame can be shown to make none.
// Kept out of line so that the compiler does not pair an inlined free with a new it cannot see.
namespace {
// Atomic because operator new can be called from any thread.
std::atomic<std::size_t> s_allocations{0};
}

// malloc may return null for zero bytes, which operator new must not, so an empty request asks for
// one byte. The default array form ends up here too and is counted with it.
__attribute__((noinline)) void* operator new(std::size_t size) {
    ++s_allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

// The runners keep their records a cache line each.
__attribute__((noinline)) void* operator new(std::size_t size, std::align_val_t alignment) {
    ++s_allocations;
    const auto bytes = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 65 bytes at an alignment of 64 become 128.
    if (void* block = std::aligned_alloc(bytes, (size + bytes - 1) / bytes * bytes)) {
        return block;
    }
    throw std::bad_alloc();
}

// Blocks from malloc and from aligned_alloc both go back through free, so the four forms of delete
// do the same. They leave the count alone: it tells allocations made, not blocks in use.
__attribute__((noinline)) void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}

__attribute__((noinline)) void operator delete(void* block, std::size_t,
                                               std::align_val_t) noexcept {
    std::free(block);
}

__attribute__((noinline)) void operator delete(void* block) noexcept {
    std::free(block);
}

__attribute__((noinline)) void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

using namespace engine;

// Counts in plain integers, because a growing vector of records would itself allocate during the
// measured frames.
class Ticker : public Node {
  public:
    static Ticker* create() {
        auto* node = new Ticker();
        node->init();
        node->autorelease();
        return node;
    }
    void tick(float) { ++ticks; }
    void update(float) override { ++updates; }

    int ticks = 0;
    int updates = 0;
};

TEST(SteadyFrameAllocationTest, BusyFramesAllocateNothingOnceRunning) {
    engine::testing::Host host;
    FileUtils::getInstance()->setResourceRoot(FIXTURES_DIR);
    ArmatureDataManager::getInstance()->addArmatureFileInfo("armatures/hero.ExportJson");
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);

    int calls = 0;
    Node* mover = Node::create();
    scene->addChild(mover);
    // One pass takes 0.51 seconds: 0.1, 0.05, 0.2 for the longer half of the spawn, 0.1 and three
    // times 0.02. The warm-up second thus goes through every step of it at least once.
    auto* pass = Sequence::create(
        MoveBy::create(0.1f, Vec2(3.0f, 0.0f)), CallFunc::create([&calls] { ++calls; }),
        DelayTime::create(0.05f),
        Spawn::create(ScaleTo::create(0.2f, 2.0f), FadeTo::create(0.1f, 10), nullptr),
        EaseExponentialIn::create(RotateBy::create(0.1f, 90.0f)),
        Repeat::create(MoveBy::create(0.02f, Vec2(-1.0f, 0.0f)), 3), nullptr);
    mover->runAction(RepeatForever::create(pass));

    Ticker* ticker = Ticker::create();
    scene->addChild(ticker);
    // Shorter than a frame, so some frames make two calls. The keyed timer and the update below
    // add the other kinds of scheduled call.
    ticker->schedule(schedule_selector(Ticker::tick), 0.01f);
    ticker->schedule([ticker](float) { ++ticker->ticks; }, "every frame");
    ticker->scheduleUpdate();

    int loops = 0;
    Armature* hero = Armature::create("hero");
    hero->getAnimation()->setMovementEventCallFunc(
        [&loops](Armature*, MovementEventType, const std::string&) { ++loops; });
    hero->getAnimation()->play("idle");
    scene->addChild(hero);

    host.step(60);
    const std::size_t before = s_allocations.load();
    // If the replacement were not linked in, the count would stay at zero and the comparison below
    // would pass without proving anything.
    ASSERT_GT(before, 0u) << "the counting operator new is not in use";
    host.step(120);
    EXPECT_EQ(s_allocations.load() - before, 0u);
    // The frames did run everything above.
    EXPECT_GT(calls, 2);
    EXPECT_GT(loops, 10);
    // Includes the warm-up: 60 and 120 frames with one update each.
    EXPECT_EQ(ticker->updates, 180);
}

// Shots come and go by the dozen a frame: once the free lists hold enough blocks, making one,
// flying it and letting it remove itself takes nothing from the heap.
TEST(SteadyFrameAllocationTest, ShotsMadeFlownAndRemovedAllocateNothingOnceWarm) {
    // Without the free lists each new shot would come from the heap, so a count of zero could not
    // be reached.
    if (!FreeLists::kEnabled) {
        GTEST_SKIP() << "the free lists are off under the address sanitizer";
    }
    engine::testing::Host host;
    FileUtils::getInstance()->setResourceRoot(FIXTURES_DIR);
    // Loaded once before the loops, so the file and the texture are not part of what is measured.
    Texture2D* texture = TextureCache::getInstance()->addImage("images/tiny.png");
    ASSERT_NE(texture, nullptr);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    int landed = 0;
    auto frameOfShots = [&] {
        for (int i = 0; i < 5; ++i) {
            Sprite* shot = Sprite::createWithTexture(texture);
            scene->addChild(shot);
            shot->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(0.0f, 100.0f)),
                                             CallFunc::create([&landed] { ++landed; }),
                                             RemoveSelf::create(), nullptr));
        }
        // The frame's end drains the pool, which leaves the scene's hold on the new sprites.
        // RemoveSelf can then free them, and their blocks can serve later shots.
        host.step(1);
    };
    // A flight of 0.2 seconds is 12 frames, so launches and landings balance long before these 60
    // frames are over, and the free lists have seen the peak.
    for (int i = 0; i < 60; ++i) {
        frameOfShots();
    }
    const std::size_t before = s_allocations.load();
    const int landedBefore = landed;
    for (int i = 0; i < 60; ++i) {
        frameOfShots();
    }
    EXPECT_EQ(s_allocations.load() - before, 0u);
    // Five shots land on each measured frame, the first of them launched during the warm-up: 60
    // times 5 is 300.
    EXPECT_EQ(landed - landedBefore, 300);
    // About 12 frames of 5 shots are in the air at a time, some 60 sprites. A much higher number
    // would mean that landed shots stay in the scene.
    EXPECT_LT(scene->getChildrenCount(), 80u);
}

}  // namespace
