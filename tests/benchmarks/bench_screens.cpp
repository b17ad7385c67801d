// The menus' screens left open and idle on the shipped content, as a player leaves them: each
// opened over the title screen, given a second to settle, then run for ten seconds, reporting the
// heap allocations of a frame (the goal is none), the frames that made any and the time of a
// frame. The start page's preview keeps firing, the gift screen's countdown keeps ticking.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "BenchSupport.h"
#include "CountingAllocator.h"
#include "support/IdleScreens.h"

namespace {

void BM_IdleScreen(benchmark::State& state, const idle_screens::Screen& screen) {
    idle_screens::Menus& menus = idle_screens::Menus::get();
    engine::Node* opened = menus.open(screen);
    if (opened == nullptr) {
        state.SkipWithError("the screen did not open");
        return;
    }
    menus.settle();
    if (!menus.stillOpen(screen, opened)) {
        state.SkipWithError("the screen closed by itself");
        return;
    }
    if (screen.underWay != nullptr && !screen.underWay(opened)) {
        state.SkipWithError("nothing is under way on the screen");
        return;
    }
    if (screen.fires) {
        bench::ShotWatch watch;
        watch.look(opened);
        menus.frame();
        if (!watch.moved(opened)) {
            state.SkipWithError("the screen's preview fires no shot that moves");
            return;
        }
    }
    int allocatingFrames = 0;
    unsigned long long allocations = 0;
    const bench::Stopwatch stopwatch;
    for (auto _ : state) {
        const unsigned long long before = counting_allocator::allocations.load();
        menus.frame();
        const unsigned long long made = counting_allocator::allocations.load() - before;
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
    }
    const double frameMs = stopwatch.msPer(state.iterations());
    const double perFrame =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    menus.close(screen, opened);
    state.counters["allocations_per_frame"] = perFrame;
    state.counters["allocating_frames"] = allocatingFrames;
    bench::report(
        std::string("BM_IdleScreen/") + screen.name,
        bench::format("%s, %lld frames after its first second: heap allocations %llu, "
                      "%.2f a frame, made in %d frames; %.3f ms a frame, %s",
                      screen.what, static_cast<long long>(state.iterations()), allocations,
                      perFrame, allocatingFrames, frameMs, bench::budgetShare(frameMs).c_str()));
}

void registerScreens() {
    for (const idle_screens::Screen& screen : idle_screens::screens()) {
        benchmark::RegisterBenchmark(
            (std::string("BM_IdleScreen/") + screen.name).c_str(),
            [&screen](benchmark::State& state) { BM_IdleScreen(state, screen); })
            ->Iterations(screen.measured)
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerScreens();
    return bench::runAll(argc, argv);
}
