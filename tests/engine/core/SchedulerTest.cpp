/*
 * Checks when and in what order the scheduler makes its calls, by stepping a Host and recording
 * either frame numbers or labels. The fixture puts a scene on the director first, since nodes
 * outside a running scene get no calls; the tests then add Recorder nodes, schedule on them and
 * step. A frame lasts a sixtieth of a second, so half a second is 30 frames, and the first step is
 * frame 1. Several tests change the schedule from inside a call, where the order of steps within
 * the frame decides whether the change shows at once or on the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"

namespace {

using engine::Director;
using engine::Node;
using engine::REPEAT_FOREVER;
using engine::Scene;
using engine::testing::Host;

// The count already includes the frame in progress: a call made during the first step reads 1.
uint64_t currentFrame() {
    return Director::getInstance()->getTotalFrames();
}

// Records the frame of every call it gets.
class Recorder : public Node {
  public:
    // The pool owns the new node until the frame's end. A caller that steps the host must have
    // added it to a parent or retained it by then.
    static Recorder* create() {
        auto* node = new Recorder();
        node->init();
        node->autorelease();
        return node;
    }
    void tick(float) { frames.push_back(currentFrame()); }
    void update(float) override { updates.push_back(currentFrame()); }

    std::vector<uint64_t> frames;
    std::vector<uint64_t> updates;
};

class SchedulerTest : public ::testing::Test {
  protected:
    // The scene runs before a test adds nodes to it, so those nodes are active as soon as they are
    // added and their timers count from the first step.
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    Recorder* addRecorder() {
        Recorder* node = Recorder::create();
        scene->addChild(node);
        return node;
    }

    Host host;
    // Borrowed: the director keeps the scene alive once the pool has let go of it.
    Scene* scene = nullptr;
};

// With a delay, the first call comes when the delay is over and the interval counts from there.
// Without one, the first call comes after one full interval.
struct TimerCase {
    const char* name;
    float delay;
    float interval;
    // Calls after the first one, so 2 gives three calls and 0 gives one.
    unsigned int repeat;
    int frames;
    std::vector<uint64_t> expected;
};

// GoogleTest finds this by the argument's namespace and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerFramesTest : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerFramesTest, FiresOnTheExpectedFrames) {
    const TimerCase& c = GetParam();
    Recorder* node = addRecorder();
    // schedule takes interval, repeat, delay, while the cases list the delay first.
    node->schedule(schedule_selector(Recorder::tick), c.interval, c.repeat, c.delay);
    host.step(c.frames);
    EXPECT_EQ(node->frames, c.expected);
}

// A delay of 0.01 is shorter than a frame, so it ends on frame 1, and one second later is frame
// 61. In the last case the delay ends on frame 60, a quarter second adds 15 frames, and the one
// repeat is then used up at 75. The names become part of the test names, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerFramesTest,
    ::testing::Values(
        TimerCase{"DelayThenSecond", 0.01f, 1.0f, REPEAT_FOREVER, 130, {1, 61, 121}},
        TimerCase{"HalfSecondIsThirtyFrames", 0.0f, 0.5f, REPEAT_FOREVER, 95, {30, 60, 90}},
        TimerCase{"IntervalZeroEveryFrame", 0.0f, 0.0f, REPEAT_FOREVER, 3, {1, 2, 3}},
        TimerCase{"RepeatTwoMeansThreeCalls", 0.0f, 0.1f, 2, 60, {6, 12, 18}},
        TimerCase{"OnceWithoutDelay", 0.0f, 0.0f, 0, 5, {1}},
        TimerCase{"OnceAfterASecond", 1.0f, 0.0f, 0, 100, {60}},
        TimerCase{"EveryFrameAfterDelay", 0.5f, 0.0f, REPEAT_FOREVER, 32, {30, 31, 32}},
        TimerCase{"DelayThenRepeatOnce", 1.0f, 0.25f, 1, 120, {60, 75}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return info.param.name; });

TEST_F(SchedulerTest, ShortIntervalCatchesUpWithinAFrame) {
    Recorder* node = addRecorder();
    node->schedule(schedule_selector(Recorder::tick), 0.01f);
    // One frame is about 0.0167 seconds, which holds one interval of 0.01 with 0.0067 left over.
    // The remainder is carried on, so some later frames make two calls and 60 frames make 100.
    host.step(1);
    EXPECT_EQ(node->frames.size(), 1u);
    host.step(59);
    EXPECT_EQ(node->frames.size(), 100u);
}

TEST_F(SchedulerTest, ReschedulingChangesOnlyTheInterval) {
    Recorder* node = addRecorder();
    node->schedule(schedule_selector(Recorder::tick), 1.0f, 2, 0.5f);
    // The same selector on the same node updates the existing timer. Only 0.25 is taken over: the
    // first call stays at frame 30 and the next two follow 15 frames apart.
    node->schedule(schedule_selector(Recorder::tick), 0.25f, REPEAT_FOREVER, 0.0f);
    host.step(120);
    // The delay and the repeat count stay: three calls, the delay first.
    EXPECT_EQ(node->frames, (std::vector<uint64_t>{30, 45, 60}));
}

TEST_F(SchedulerTest, KeyedTimerMayUnscheduleItself) {
    Recorder* node = addRecorder();
    int calls = 0;
    node->schedule(
        [&](float) {
            ++calls;
            // An interval of zero would call on each of the five frames. Ending the timer from its
            // own call must stop it after the first.
            node->unschedule("once");
        },
        0.0f, "once");
    host.step(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, LastCallOfAOneShotMayScheduleItAgain) {
    Recorder* node = addRecorder();
    std::vector<uint64_t> frames;
    // Held in a named std::function so that the lambda can pass itself on; it is captured by
    // reference and must outlive the steps below.
    std::function<void(float)> again = [&](float) {
        frames.push_back(currentFrame());
        if (frames.size() < 3) {
            // The key still belongs to the one-shot that is making its last call. The new timer
            // must survive the end of the old one and start on the next frame, which gives one
            // call on each of frames 1 to 3.
            node->scheduleOnce(again, 0.0f, "chain");
        }
    };
    node->scheduleOnce(again, 0.0f, "chain");
    host.step(10);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(SchedulerTest, WhatIsScheduledDuringAFrameStartsOnTheNextOne) {
    Recorder* node = addRecorder();
    // Added after the node that arms it and with no timer yet, so it joins the scheduler in the
    // middle of the timer step. Its first calls still come on frame 2.
    Recorder* late = addRecorder();
    node->scheduleOnce(
        [&](float) {
            late->schedule(schedule_selector(Recorder::tick), 0.0f);
            late->scheduleUpdate();
        },
        0.0f, "arm");
    host.step(3);
    EXPECT_EQ(late->frames, (std::vector<uint64_t>{2, 3}));
    EXPECT_EQ(late->updates, (std::vector<uint64_t>{2, 3}));
}

TEST_F(SchedulerTest, FrameStepsRunUpdatesThenTimersThenTasks) {
    std::vector<std::string> calls;
    Recorder* x = addRecorder();
    Recorder* y = addRecorder();
    Recorder* a = addRecorder();
    Recorder* b = addRecorder();
    auto* scheduler = Director::getInstance()->getScheduler();
    // The arguments after the callback are the target, the priority and whether it starts paused.
    // Lower priorities run first, and equal ones in the order they were scheduled.
    scheduler->scheduleUpdate([&](float) { calls.push_back("update 0 first"); }, a, 0, false);
    scheduler->scheduleUpdate([&](float) { calls.push_back("update 0 second"); }, b, 0, false);
    scheduler->scheduleUpdate([&](float) { calls.push_back("update -5"); }, x, -5, false);
    x->schedule([&](float) { calls.push_back("x1"); }, "x1");
    y->schedule([&](float) { calls.push_back("y1"); }, "y1");
    // Timers are grouped by target, in the order the targets got their first timer. So x2 runs
    // before y1 although it was scheduled after it.
    x->schedule([&](float) { calls.push_back("x2"); }, "x2");
    scheduler->runOnMainThread([&] { calls.push_back("task"); });
    host.step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"update -5", "update 0 first", "update 0 second",
                                               "x1", "x2", "y1", "task"}));
}

TEST_F(SchedulerTest, UpdatesAddedOrMovedMidFrameTakeTheirPriorityPlaceNextFrame) {
    std::vector<std::string> calls;
    Recorder* a = addRecorder();
    Recorder* b = addRecorder();
    Recorder* late = addRecorder();
    auto* scheduler = Director::getInstance()->getScheduler();
    // The inner lambda copies the pointer to the name, since it outlives the call that made it;
    // the vector is shared by reference.
    const auto log = [&calls](const char* name) {
        return [&calls, name](float) { calls.push_back(name); };
    };
    scheduler->scheduleUpdate(
        [&](float) {
            calls.push_back("a");
            if (currentFrame() == 1) {
                // Priority -1 is ahead of a, and that part of frame 1 has passed. The new update
                // waits for frame 2 and then runs before a.
                scheduler->scheduleUpdate(log("late"), late, -1, false);
            }
            if (currentFrame() == 2) {
                // A target has one update, so this replaces a's callback and priority. Frame 2
                // still runs b after a, and frame 3 gives late, b, a moved.
                scheduler->scheduleUpdate(log("a moved"), a, 1, false);
            }
        },
        a, 0, false);
    scheduler->scheduleUpdate(log("b"), b, 0, false);
    host.step(3);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a", "b", "late", "a", "b", "late", "b", "a moved"}));
}

TEST_F(SchedulerTest, TargetThatLostAllTimersQueuesBehindTheOthers) {
    std::vector<std::string> calls;
    Recorder* x = addRecorder();
    Recorder* y = addRecorder();
    x->schedule([&](float) { calls.push_back("x"); }, "x");
    y->schedule([&](float) { calls.push_back("y"); }, "y");
    host.step(1);
    // With its last timer gone x gives up its place, and the timer scheduled next puts it behind
    // y, even under the same key and with no frame between.
    x->unscheduleAllCallbacks();
    x->schedule([&](float) { calls.push_back("x"); }, "x");
    host.step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"x", "y", "y", "x"}));
}

TEST_F(SchedulerTest, PausedAndDetachedNodesGetNoCalls) {
    // The node has no parent for the first three frames, so this reference alone keeps it alive
    // once the pool is drained.
    engine::RefPtr<Recorder> node(Recorder::create());
    node->schedule(schedule_selector(Recorder::tick), 0.0f);
    node->scheduleUpdate();
    host.step(3);
    EXPECT_TRUE(node->frames.empty());
    EXPECT_TRUE(node->updates.empty());

    // Entering the running scene starts the calls with frame 4; the three frames before are not
    // made up for.
    scene->addChild(node);
    host.step(2);
    EXPECT_EQ(node->frames, (std::vector<uint64_t>{4, 5}));

    // Frames 6 and 7 pass while the node is paused, so the next call after resuming is on frame 8.
    node->pause();
    host.step(2);
    node->resume();
    host.step(1);
    EXPECT_EQ(node->frames, (std::vector<uint64_t>{4, 5, 8}));
    EXPECT_EQ(node->updates, (std::vector<uint64_t>{4, 5, 8}));
}

TEST_F(SchedulerTest, RemovalWithCleanupCancelsAPendingCall) {
    Recorder* node = addRecorder();
    node->scheduleOnce(schedule_selector(Recorder::tick), 0.5f);
    host.step(10);
    // The pool let go of the node after the first frame, so the scene holds the last reference.
    // This one carries the node through the removal, and can go again once the scene has taken it
    // back.
    node->retain();
    // Cleanup drops the timer itself and does not just pause it. Adding the node back therefore
    // brings no call, though the 60 frames that follow are twice the delay.
    node->removeFromParentAndCleanup(true);
    EXPECT_FALSE(node->isScheduled(schedule_selector(Recorder::tick)));
    scene->addChild(node);
    node->release();
    host.step(60);
    EXPECT_TRUE(node->frames.empty());
}

TEST_F(SchedulerTest, RemovalWithoutCleanupResumesOnReAdd) {
    Recorder* node = addRecorder();
    node->scheduleOnce(schedule_selector(Recorder::tick), 0.5f);
    host.step(10);
    node->retain();
    // Without cleanup the timer keeps its ten elapsed frames and stands still while the node is
    // away. Frames 11 to 40 do not count, and the missing twenty end on frame 60.
    node->removeFromParentAndCleanup(false);
    host.step(30);
    EXPECT_TRUE(node->frames.empty());
    scene->addChild(node);
    node->release();
    host.step(30);
    // Ten frames before the removal and twenty after the re-add make the half second.
    EXPECT_EQ(node->frames, (std::vector<uint64_t>{60}));
}

// Counts destructions in an int owned by the test, which can still be read when the node is gone.
class Counted : public Node {
  public:
    explicit Counted(int* destroyed) : _destroyed(destroyed) {}
    ~Counted() override { ++*_destroyed; }

  private:
    int* _destroyed;
};

TEST_F(SchedulerTest, NodeMayRemoveItsParentInsideItsOwnCall) {
    int destroyed = 0;
    auto* parent = new Counted(&destroyed);
    auto* child = new Counted(&destroyed);
    scene->addChild(parent);
    parent->addChild(child);
    // The nodes were made with new and not autoreleased, so the test gives back its own references
    // here. From now on the scene holds the parent and the parent holds the child.
    parent->release();
    child->release();
    int calls = 0;
    child->schedule(
        [&](float) {
            ++calls;
            // This takes away the tree's hold on the child whose callback is running. The timer
            // must go with it: three steps make one call, and both nodes are destroyed by the end.
            child->getParent()->removeFromParent();
            // Still alive here: the scheduler holds the child until the call returns.
            EXPECT_EQ(child->getParent(), nullptr);
        },
        "leave");
    host.step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(destroyed, 2);
}

TEST_F(SchedulerTest, TimerOfANodeRemovedEarlierInTheFrameDoesNotRun) {
    Recorder* first = addRecorder();
    // Keeps the node alive after its removal, so that its recorded frames can be read at the end.
    engine::RefPtr<Recorder> second(addRecorder());
    // This runs first in the timer step because first was scheduled first. The later target is
    // still ahead in the same step and must be passed over on frame 1 already.
    first->schedule([&](float) { second->removeFromParent(); }, "remove");
    second->schedule(schedule_selector(Recorder::tick), 0.0f);
    host.step(2);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_TRUE(second->frames.empty());
}

TEST_F(SchedulerTest, MainThreadTasksCanBeSpreadOverFrames) {
    // With a limit of one, three tasks queued together run on frames 1, 2 and 3 in place of all on
    // frame 1, and the last two frames find the queue empty.
    host.setMainThreadTasksPerFrame(1);
    std::vector<uint64_t> frames;
    auto* scheduler = Director::getInstance()->getScheduler();
    for (int i = 0; i < 3; ++i) {
        scheduler->runOnMainThread([&] { frames.push_back(currentFrame()); });
    }
    host.step(5);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(SchedulerTest, TaskQueuedByATaskRunsOnTheNextFrame) {
    std::vector<uint64_t> frames;
    auto* scheduler = Director::getInstance()->getScheduler();
    scheduler->runOnMainThread([&] {
        frames.push_back(currentFrame());
        // A task queued while the tasks are running does not join the current batch. If it did, a
        // task that queued itself again would keep the frame from ending.
        scheduler->runOnMainThread([&] { frames.push_back(currentFrame()); });
    });
    host.step(3);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
}

}  // namespace

// Where a target trades its only timer for a new one; wherever it happens, the target then runs
// after the targets that kept theirs.
enum class TradePlace { BetweenFrames, InsideItsOwnCall, InLastCallOfAOneShot, InsideALaterTarget };

// Pairs a place with the name that is shown for it; the place decides which branch of the test
// does the trade.
struct TradeCase {
    const char* name;
    TradePlace place;
};

void PrintTo(const TradeCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerTradeTest : public SchedulerTest, public ::testing::WithParamInterface<TradeCase> {};

// Wherever the trade takes place, frame 1 gives x, y, and frames 2 and 3 give y, x2 each. One
// expected list therefore serves the four cases.
TEST_P(TimerTradeTest, TargetThatTradesItsOnlyTimerRunsAfterTheOthers) {
    const TradePlace place = GetParam().place;
    std::vector<std::string> calls;
    Recorder* x = addRecorder();
    Recorder* y = addRecorder();
    // The callback of y runs on each frame, so without this flag it would trade x's timer again on
    // frames 2 and 3.
    bool traded = false;
    auto trade = [&] {
        traded = true;
        // Unscheduling comes first and leaves x without a timer for a moment, which is what costs
        // it its place in front of y.
        x->unschedule("x");
        x->schedule([&](float) { calls.push_back("x2"); }, "x2");
    };
    auto xCall = [&](float) {
        calls.push_back("x");
        if (!traded && place == TradePlace::InsideItsOwnCall) {
            trade();
        } else if (!traded && place == TradePlace::InLastCallOfAOneShot) {
            traded = true;
            // No unschedule is needed here: the one-shot is making its last call and ends by
            // itself.
            x->schedule([&](float) { calls.push_back("x2"); }, "x2");
        }
    };
    if (place == TradePlace::InLastCallOfAOneShot) {
        x->scheduleOnce(xCall, 0.0f, "x");
    } else {
        x->schedule(xCall, "x");
    }
    y->schedule(
        [&](float) {
            calls.push_back("y");
            if (!traded && place == TradePlace::InsideALaterTarget) {
                trade();
            }
        },
        "y");
    host.step(1);
    // The new timer is added after frame 1 is over, so it has its first call on frame 2, as in the
    // other cases.
    if (place == TradePlace::BetweenFrames) {
        trade();
    }
    host.step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"x", "y", "y", "x2", "y", "x2"}));
}

INSTANTIATE_TEST_SUITE_P(
    Places, TimerTradeTest,
    ::testing::Values(TradeCase{"BetweenFrames", TradePlace::BetweenFrames},
                      TradeCase{"InsideItsOwnCall", TradePlace::InsideItsOwnCall},
                      TradeCase{"InLastCallOfAOneShot", TradePlace::InLastCallOfAOneShot},
                      TradeCase{"InsideALaterTarget", TradePlace::InsideALaterTarget}),
    [](const ::testing::TestParamInfo<TradeCase>& info) { return std::string(info.param.name); });

// Clean-up costs must not depend on how many other targets there are; what can be seen is that
// dropping timers in any order leaves the others in their order.
TEST_F(SchedulerTest, UnschedulingInAnyOrderKeepsTheOrderOfTheRest) {
    std::vector<int> calls;
    std::vector<Recorder*> nodes;
    for (int i = 0; i < 8; ++i) {
        Recorder* node = addRecorder();
        node->schedule([&calls, i](float) { calls.push_back(i); }, "t");
        nodes.push_back(node);
    }
    host.step(1);
    // Takes targets from the middle and from both ends, out of order. The other four must neither
    // swap places nor be skipped.
    for (int i : {5, 0, 7, 2}) {
        nodes[static_cast<std::size_t>(i)]->unschedule("t");
    }
    calls.clear();
    host.step(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 4, 6}));
}

TEST_F(SchedulerTest, UnschedulingBetweenFramesLetsGoOfTheCallbackAtOnce) {
    Recorder* node = addRecorder();
    engine::RefPtr<Node> held(Node::create());
    node->schedule([held](float) {}, "holds");
    // The step drains the pool, which leaves two references: the RefPtr above and the copy inside
    // the callback.
    host.step(1);
    ASSERT_EQ(held->getReferenceCount(), 2u);
    node->unschedule("holds");
    EXPECT_EQ(held->getReferenceCount(), 1u);
}

// A target's first timer is kept apart from the others: when it goes, and when a new timer takes
// its place, the target's timers still run in the order they were scheduled.
TEST_F(SchedulerTest, ATargetsTimersKeepTheirOrderWhenTheFirstMakesWayForANewOne) {
    Recorder* node = addRecorder();
    std::vector<std::string> calls;
    const auto record = [&calls](const char* name) {
        return [&calls, name](float) { calls.push_back(name); };
    };
    node->schedule(record("a"), "a");
    node->schedule(record("b"), "b");
    node->schedule(record("c"), "c");
    host.step(1);
    node->unschedule("a");
    host.step(1);
    // The place of a is free by now, but d must still run after b. Then c goes and e comes last,
    // so the order is b, d, e.
    node->schedule(record("d"), "d");
    node->unschedule("c");
    node->schedule(record("e"), "e");
    calls.clear();
    host.step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "d", "e"}));
    EXPECT_FALSE(node->isScheduled("a"));
    EXPECT_TRUE(node->isScheduled("d"));
}

// Steps 1 and 2 of a frame come before its timers: a timer scheduled there waits for the next
// frame, both on a target that is new to the scheduler and on one that already has a timer.
struct EarlyCase {
    const char* name;
    bool fromUpdate;
    bool targetHasATimer;
};

void PrintTo(const EarlyCase& c, std::ostream* os) {
    *os << c.name;
}

class EarlyTimerTest : public SchedulerTest, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(EarlyTimerTest, ATimerScheduledBeforeTheTimerStepWaitsForTheNextFrame) {
    Recorder* late = addRecorder();
    if (GetParam().targetHasATimer) {
        // Gives the target a place in the scheduler before the frame starts, so the new timer
        // joins a target that the timer step is about to visit.
        late->schedule([](float) {}, "already");
    }
    // Captures the pointer by value, because copies of this lambda are kept by the update or by
    // the action.
    const auto arm = [late] { late->schedule(schedule_selector(Recorder::tick), 0.0f); };
    Node* source = addRecorder();
    bool armed = false;
    if (GetParam().fromUpdate) {
        Director::getInstance()->getScheduler()->scheduleUpdate(
            [&armed, arm](float) {
                // The update runs on each of the three frames, but only the first may schedule, so
                // that frame 1 is the one under test.
                if (!armed) {
                    armed = true;
                    arm();
                }
            },
            source, 0, false);
    } else {
        // The action needs no time and calls arm on frame 1, before the timers of that frame.
        source->runAction(engine::CallFunc::create(arm));
    }
    host.step(3);
    EXPECT_EQ(late->frames, (std::vector<uint64_t>{2, 3}));
}

INSTANTIATE_TEST_SUITE_P(Places, EarlyTimerTest,
                         ::testing::Values(EarlyCase{"FromAnActionOnANewTarget", false, false},
                                           EarlyCase{"FromAnActionBesideATimer", false, true},
                                           EarlyCase{"FromAnUpdateOnANewTarget", true, false},
                                           EarlyCase{"FromAnUpdateBesideATimer", true, true}),
                         [](const ::testing::TestParamInfo<EarlyCase>& info) {
                             return std::string(info.param.name);
                         });

// The timer step moves the live targets down over the dead ones as it goes; unscheduling
// everything from inside it reaches the moved targets, the one calling and those still ahead, and
// each target then queues afresh.
TEST_F(SchedulerTest, UnschedulingEverythingInsideTheTimerStepStopsEveryTimer) {
    std::vector<int> calls;
    std::vector<Recorder*> nodes;
    for (int i = 0; i < 8; ++i) {
        Recorder* node = addRecorder();
        node->schedule([&calls, i](float) { calls.push_back(i); }, "first");
        node->schedule([&calls, i](float) { calls.push_back(10 + i); }, "second");
        nodes.push_back(node);
    }
    host.step(1);
    // Leaves three dead targets at the front, so the ones behind them have to move during the next
    // timer step.
    for (int i : {0, 1, 2}) {
        nodes[static_cast<std::size_t>(i)]->unscheduleAllCallbacks();
    }
    // The third timer of this node, so both its others run before it. The step ends with -1, and
    // nodes 6 and 7, which are still ahead, get no call.
    nodes[5]->schedule(
        [&calls](float) {
            calls.push_back(-1);
            Director::getInstance()->getScheduler()->unscheduleAll();
        },
        "all");
    calls.clear();
    host.step(1);
    EXPECT_EQ(calls, (std::vector<int>{3, 13, 4, 14, 5, 15, -1}));
    for (Recorder* node : nodes) {
        EXPECT_FALSE(node->isScheduled("first"));
        EXPECT_FALSE(node->isScheduled("second"));
    }
    calls.clear();
    // Scheduled in the reverse of the old order: 7 before 3 shows that no target kept its former
    // place.
    nodes[7]->schedule([&calls](float) { calls.push_back(7); }, "first");
    nodes[3]->schedule([&calls](float) { calls.push_back(3); }, "first");
    host.step(2);
    EXPECT_EQ(calls, (std::vector<int>{7, 3, 7, 3}));
}

// A call-back that ends inside the timer step (a one-shot's last call, one that unschedules
// itself, or one a later target's call unschedules) lets go of what it holds by the end of that
// frame's timers, as one unscheduled between frames does at once.
TEST_F(SchedulerTest, ACallBackThatEndsInsideTheTimerStepLetsGoByTheEndOfIt) {
    Recorder* once = addRecorder();
    Recorder* self = addRecorder();
    Recorder* both = addRecorder();
    Recorder* early = addRecorder();
    Recorder* late = addRecorder();
    engine::RefPtr<Node> held(Node::create());
    once->scheduleOnce([held](float) {}, 0.0f, "once");
    self->schedule([held, self](float) { self->unschedule("self"); }, "self");
    both->schedule([held](float) {}, "stays");
    // Ends itself while another timer of the same target goes on, so only this callback may be
    // dropped and not the target.
    both->schedule([held, both](float) { both->unschedule("goes"); }, "goes");
    early->schedule([held](float) {}, "early");
    // The callback of early has already run in this step when it is unscheduled from here. This
    // lambda holds no reference to the counted node.
    late->schedule([early](float) { early->unschedule("early"); }, "late");
    // Seven is the RefPtr, the pool and five callbacks: once, self, stays, goes and early.
    ASSERT_EQ(held->getReferenceCount(), 7u);
    host.step(1);
    // The pool's reference and four call-backs' are gone; "stays" keeps its own.
    EXPECT_EQ(held->getReferenceCount(), 2u);
}
