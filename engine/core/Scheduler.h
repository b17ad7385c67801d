#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/PointerMap.h"
#include "engine/base/RefCounted.h"
#include "engine/base/TargetEntries.h"
#include "engine/scene/Node.h"

namespace engine {

constexpr unsigned int REPEAT_FOREVER = 0xfffffffeu;

using SchedulerFunction = std::function<void(float)>;

// Timers, per-frame updates and main-thread tasks. Frame steps 2 to 4 run here:
// per-frame updates by ascending priority then registration order; interval timers, targets in
// the order they got their first live timer and each target's timers in scheduling order; then
// the queued tasks. Whatever is scheduled during frame N is first seen by frame N + 1.
class Scheduler {
  public:
    // The tolerance for elapsed-time comparisons, so that 0.5 s is exactly 30 frames.
    static constexpr double kEpsilon = 1e-6;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Scheduling a selector or key that the target already has changes only its interval.
    void schedule(SEL_SCHEDULE selector, Node* target, float interval, unsigned int repeat,
                  float delay, bool paused);
    void schedule(const SchedulerFunction& callback, RefCounted* target, float interval,
                  unsigned int repeat, float delay, bool paused, const std::string& key);
    void unschedule(SEL_SCHEDULE selector, const Node* target);
    void unschedule(const std::string& key, const RefCounted* target);
    bool isScheduled(SEL_SCHEDULE selector, const Node* target) const;
    bool isScheduled(const std::string& key, const RefCounted* target) const;

    // Calls target->update(dt) every frame.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void scheduleUpdate(const SchedulerFunction& callback, RefCounted* target, int priority,
                        bool paused);
    void unscheduleUpdate(const RefCounted* target);
    bool isUpdateScheduled(const RefCounted* target) const;

    // Timers and update of one target.
    void unscheduleAllForTarget(const RefCounted* target);
    void unscheduleAll();
    void pauseTarget(const RefCounted* target);
    void resumeTarget(const RefCounted* target);
    bool isTargetPaused(const RefCounted* target) const;

    // Queues a task for step 4 of the next frame; safe from any thread.
    void runOnMainThread(std::function<void()> task);
    // How many queued tasks one frame runs; 0 runs them all. The host spreads them out with 1.
    void setMainThreadTasksPerFrame(std::size_t count) { _tasksPerFrame = count; }
    std::size_t getPendingMainThreadTasks() const;

    // The director calls beginFrame before the actions step and update for steps 2 to 4.
    void beginFrame();
    void update(float dt);

    // Room for twice the most targets that have had timers and per-frame updates at once, made
    // now (at a load) so that the frames that follow do not grow the scheduler's tables.
    void reserveTwiceTheMost();
    // Room for `updates` more per-frame updates than there are now, their entries' blocks
    // included, made ahead of the targets that will ask for them.
    void reserveUpdatesAhead(std::size_t updates);

  private:
    struct KeyedCallback;
    struct Timer;
    struct LaterTimer;
    struct MoreTimers;
    struct TimerEntry;
    struct UpdateEntry;

    TimerEntry& timerEntryFor(RefCounted* target, bool paused);
    Timer* findTimer(TimerEntry& entry, SEL_SCHEDULE selector, const std::string& key);
    const Timer* findTimer(const TimerEntry& entry, SEL_SCHEDULE selector,
                           const std::string& key) const;
    void addTimer(RefCounted* target, SEL_SCHEDULE selector, const SchedulerFunction& callback,
                  const std::string& key, float interval, unsigned int repeat, float delay,
                  bool paused);
    void addUpdate(RefCounted* target, Node* node, const SchedulerFunction& callback, int priority,
                   bool paused);
    UpdateEntry* findUpdate(const RefCounted* target) const;
    void runUpdates(float dt);
    void runTimers(float dt);
    void runLaterTimers(TimerEntry& entry, float dt);
    void runTimer(TimerEntry& entry, Timer& timer, float dt);
    // A timer with a delay to wait for or an interval to catch up with.
    void runWaitingTimer(TimerEntry& entry, Timer& timer, double elapsed);
    void fire(TimerEntry& entry, Timer& timer, float dt);
    void runMainThreadTasks();
    // Marks the timer dead. A target left with no live timer is forgotten at once, so that its
    // next timer puts it at the end of the order. Its call-back goes with destroyRetired: after
    // the frame's walk, or outside it through releaseCancelled, once nothing points into the
    // entries.
    void cancel(TimerEntry& entry, Timer& timer);
    void cancelAll(TimerEntry& entry);
    void releaseCancelled();
    void cancelUpdate(UpdateEntry& entry);
    // Lets go of a dead entry's timers; their call-backs are destroyed by destroyRetired.
    void retire(TimerEntry& entry);
    void retireCallback(Timer& timer);
    // Drops a live entry's cancelled later timers.
    void tidy(TimerEntry& entry);
    void destroyRetired();
    // Drops the cancelled per-frame updates in one pass; runs after their walk.
    void sweepUpdates();

    uint64_t _frame = 0;
    bool _updating = false;
    bool _needsSweep = false;
    bool _walkingUpdates = false;
    bool _updatesNeedSort = false;

    TargetEntries<TimerEntry> _timers;
    std::vector<KeyedCallback*> _retiredCallbacks;
    std::vector<MoreTimers*> _retiredLists;
    std::vector<std::unique_ptr<UpdateEntry>> _updates;
    PointerMap<UpdateEntry*> _updatesByTarget;
    std::size_t _mostUpdates = 0;
    uint64_t _updateSequence = 0;

    mutable std::mutex _tasksMutex;
    std::deque<std::function<void()>> _tasks;
    std::vector<std::function<void()>> _runningTasks;
    std::size_t _tasksPerFrame = 0;
};

}  // namespace engine
