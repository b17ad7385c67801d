#include "engine/core/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/base/FreeLists.h"

namespace engine {

// What every call reads comes first, within one cache line.
struct Scheduler::Timer : FreeListObject {
    SEL_SCHEDULE selector = nullptr;
    double elapsed = 0.0;
    uint64_t firstFrame = 0;
    float interval = 0.0f;
    float delay = 0.0f;
    unsigned int repeat = REPEAT_FOREVER;
    unsigned int timesExecuted = 0;
    bool useDelay = false;
    bool cancelled = false;
    SchedulerFunction callback;
    std::string key;
};

struct Scheduler::TargetTimers : FreeListObject {
    RefCounted* target = nullptr;
    std::vector<std::unique_ptr<Timer>, FreeListAllocator<std::unique_ptr<Timer>>> timers;
    std::size_t liveCount = 0;
    bool paused = false;
    // Set when the last live timer goes; the entry is swept once no loop walks it.
    bool dead = false;
};

struct Scheduler::UpdateEntry : FreeListObject {
    RefCounted* target = nullptr;
    Node* node = nullptr;
    SchedulerFunction callback;
    int priority = 0;
    uint64_t sequence = 0;
    uint64_t firstFrame = 0;
    bool paused = false;
    bool cancelled = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

Scheduler::TargetTimers* Scheduler::findTargetTimers(const RefCounted* target) const {
    return _timersByTarget.find(target);
}

Scheduler::TargetTimers& Scheduler::targetTimersFor(RefCounted* target, bool paused) {
    if (TargetTimers* existing = findTargetTimers(target)) {
        return *existing;
    }
    auto entry = std::make_unique<TargetTimers>();
    entry->target = target;
    entry->paused = paused;
    TargetTimers* raw = entry.get();
    _timerTargets.push_back(std::move(entry));
    _timersByTarget.set(target, raw);
    return *raw;
}

Scheduler::Timer* Scheduler::findTimer(const TargetTimers& entry, SEL_SCHEDULE selector,
                                       const std::string& key) const {
    for (const auto& timer : entry.timers) {
        if (timer->cancelled) {
            continue;
        }
        if (selector != nullptr ? timer->selector == selector
                                : (timer->selector == nullptr && timer->key == key)) {
            return timer.get();
        }
    }
    return nullptr;
}

void Scheduler::addTimer(RefCounted* target, SEL_SCHEDULE selector,
                         const SchedulerFunction& callback, const std::string& key, float interval,
                         unsigned int repeat, float delay, bool paused) {
    if (target == nullptr || (selector == nullptr && !callback)) {
        return;
    }
    TargetTimers& entry = targetTimersFor(target, paused);
    if (Timer* existing = findTimer(entry, selector, key)) {
        existing->interval = interval;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->selector = selector;
    timer->callback = callback;
    timer->key = key;
    timer->interval = interval;
    timer->delay = delay;
    timer->useDelay = delay > 0.0f;
    timer->repeat = repeat;
    timer->firstFrame = _frame + 1;
    entry.timers.push_back(std::move(timer));
    ++entry.liveCount;
}

void Scheduler::cancel(TargetTimers& entry, Timer& timer) {
    timer.cancelled = true;
    _needsSweep = true;
    if (--entry.liveCount == 0 && !entry.dead) {
        entry.dead = true;
        _timersByTarget.erase(entry.target);
    }
    // Outside the frame's walk nothing runs the call-back: let go of what it holds now.
    if (!_updating) {
        SchedulerFunction released;
        released.swap(timer.callback);
    }
}

void Scheduler::cancelUpdate(UpdateEntry& entry) {
    entry.cancelled = true;
    _updatesByTarget.erase(entry.target);
    _needsSweep = true;
    if (!_updating) {
        SchedulerFunction released;
        released.swap(entry.callback);
    }
}

void Scheduler::schedule(SEL_SCHEDULE selector, Node* target, float interval, unsigned int repeat,
                         float delay, bool paused) {
    addTimer(target, selector, nullptr, std::string(), interval, repeat, delay, paused);
}

void Scheduler::schedule(const SchedulerFunction& callback, RefCounted* target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key) {
    addTimer(target, nullptr, callback, key, interval, repeat, delay, paused);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, const Node* target) {
    TargetTimers* entry = findTargetTimers(target);
    if (entry == nullptr || selector == nullptr) {
        return;
    }
    if (Timer* timer = findTimer(*entry, selector, std::string())) {
        cancel(*entry, *timer);
    }
}

void Scheduler::unschedule(const std::string& key, const RefCounted* target) {
    TargetTimers* entry = findTargetTimers(target);
    if (entry == nullptr) {
        return;
    }
    if (Timer* timer = findTimer(*entry, nullptr, key)) {
        cancel(*entry, *timer);
    }
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Node* target) const {
    const TargetTimers* entry = findTargetTimers(target);
    return entry != nullptr && selector != nullptr &&
           findTimer(*entry, selector, std::string()) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, const RefCounted* target) const {
    const TargetTimers* entry = findTargetTimers(target);
    return entry != nullptr && findTimer(*entry, nullptr, key) != nullptr;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const RefCounted* target) const {
    return _updatesByTarget.find(target);
}

void Scheduler::addUpdate(RefCounted* target, Node* node, const SchedulerFunction& callback,
                          int priority, bool paused) {
    if (target == nullptr || (node == nullptr && !callback)) {
        return;
    }
    if (UpdateEntry* existing = findUpdate(target)) {
        if (existing->priority == priority) {
            return;
        }
        unscheduleUpdate(target);
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->node = node;
    entry->callback = callback;
    entry->priority = priority;
    entry->sequence = ++_updateSequence;
    entry->firstFrame = _frame + 1;
    entry->paused = paused;
    _updatesByTarget.set(target, entry.get());
    // Kept sorted by (priority, registration). While the update loop walks the list, an insert
    // would shift entries under it, so the new entry (not due this frame) waits at the end and
    // is sorted in after the loop.
    if (_walkingUpdates) {
        _updates.push_back(std::move(entry));
        _updatesNeedSort = true;
        return;
    }
    auto position = std::upper_bound(
        _updates.begin(), _updates.end(), priority,
        [](int value, const std::unique_ptr<UpdateEntry>& e) { return value < e->priority; });
    _updates.insert(position, std::move(entry));
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    addUpdate(target, target, nullptr, priority, paused);
}

void Scheduler::scheduleUpdate(const SchedulerFunction& callback, RefCounted* target, int priority,
                               bool paused) {
    addUpdate(target, nullptr, callback, priority, paused);
}

void Scheduler::unscheduleUpdate(const RefCounted* target) {
    if (UpdateEntry* entry = findUpdate(target)) {
        cancelUpdate(*entry);
    }
}

bool Scheduler::isUpdateScheduled(const RefCounted* target) const {
    return findUpdate(target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const RefCounted* target) {
    if (TargetTimers* entry = findTargetTimers(target)) {
        // By index: a released call-back may schedule on other targets meanwhile.
        for (std::size_t i = 0; i < entry->timers.size(); ++i) {
            if (!entry->timers[i]->cancelled) {
                cancel(*entry, *entry->timers[i]);
            }
        }
    }
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (std::size_t i = 0; i < _timerTargets.size(); ++i) {
        TargetTimers& entry = *_timerTargets[i];
        for (std::size_t j = 0; j < entry.timers.size(); ++j) {
            if (!entry.timers[j]->cancelled) {
                cancel(entry, *entry.timers[j]);
            }
        }
    }
    for (std::size_t i = 0; i < _updates.size(); ++i) {
        if (!_updates[i]->cancelled) {
            cancelUpdate(*_updates[i]);
        }
    }
}

void Scheduler::pauseTarget(const RefCounted* target) {
    if (TargetTimers* entry = findTargetTimers(target)) {
        entry->paused = true;
    }
    if (UpdateEntry* update = findUpdate(target)) {
        update->paused = true;
    }
}

void Scheduler::resumeTarget(const RefCounted* target) {
    if (TargetTimers* entry = findTargetTimers(target)) {
        entry->paused = false;
    }
    if (UpdateEntry* update = findUpdate(target)) {
        update->paused = false;
    }
}

bool Scheduler::isTargetPaused(const RefCounted* target) const {
    if (const TargetTimers* entry = findTargetTimers(target)) {
        return entry->paused;
    }
    if (const UpdateEntry* update = findUpdate(target)) {
        return update->paused;
    }
    return false;
}

void Scheduler::runOnMainThread(std::function<void()> task) {
    if (!task) {
        return;
    }
    std::lock_guard<std::mutex> lock(_tasksMutex);
    _tasks.push_back(std::move(task));
}

std::size_t Scheduler::getPendingMainThreadTasks() const {
    std::lock_guard<std::mutex> lock(_tasksMutex);
    return _tasks.size();
}

void Scheduler::update(float dt) {
    runUpdates(dt);
    runTimers(dt);
    runMainThreadTasks();
}

void Scheduler::runUpdates(float dt) {
    _updating = true;
    _walkingUpdates = true;
    for (std::size_t i = 0; i < _updates.size(); ++i) {
        UpdateEntry& entry = *_updates[i];
        if (entry.cancelled || entry.paused || entry.firstFrame > _frame) {
            continue;
        }
        RefCounted* target = entry.target;
        target->retain();
        if (entry.node != nullptr) {
            entry.node->update(dt);
        } else {
            entry.callback(dt);
        }
        target->release();
    }
    _updating = false;
    _walkingUpdates = false;
    if (_updatesNeedSort) {
        std::stable_sort(
            _updates.begin(), _updates.end(),
            [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
                return a->priority < b->priority;
            });
        _updatesNeedSort = false;
    }
    sweep();
}

void Scheduler::runTimers(float dt) {
    _updating = true;
    // Targets added during the loop are appended and not due before the next frame.
    for (std::size_t i = 0; i < _timerTargets.size(); ++i) {
        TargetTimers& entry = *_timerTargets[i];
        for (std::size_t j = 0; j < entry.timers.size() && !entry.dead && !entry.paused; ++j) {
            runTimer(entry, *entry.timers[j], dt);
        }
    }
    _updating = false;
    sweep();
}

void Scheduler::runTimer(TargetTimers& entry, Timer& timer, float dt) {
    if (timer.cancelled || timer.firstFrame > _frame) {
        return;
    }
    timer.elapsed += dt;
    if (timer.useDelay) {
        if (timer.elapsed < timer.delay - kEpsilon) {
            return;
        }
        timer.elapsed -= timer.delay;
        timer.useDelay = false;
        fire(entry, timer, timer.delay);
        // An every-frame timer starts its frames after the one that ended the delay.
        if (timer.interval <= 0.0f) {
            timer.elapsed = 0.0;
            return;
        }
    }
    if (timer.interval <= 0.0f) {
        const float elapsed = static_cast<float>(timer.elapsed);
        timer.elapsed = 0.0;
        fire(entry, timer, elapsed);
        return;
    }
    // Catch up: a timer shorter than the frame runs several times in one frame.
    while (!timer.cancelled && !entry.dead && !entry.paused &&
           timer.elapsed >= timer.interval - kEpsilon) {
        const float interval = timer.interval;
        timer.elapsed -= interval;
        fire(entry, timer, interval);
    }
}

void Scheduler::fire(TargetTimers& entry, Timer& timer, float dt) {
    if (timer.cancelled || entry.dead || entry.paused) {
        return;
    }
    ++timer.timesExecuted;
    // The last call unschedules before it runs, so that the call-back may schedule again.
    if (timer.repeat != REPEAT_FOREVER && timer.timesExecuted > timer.repeat) {
        cancel(entry, timer);
    }
    RefCounted* target = entry.target;
    target->retain();
    if (timer.selector != nullptr) {
        (static_cast<Node*>(target)->*timer.selector)(dt);
    } else {
        timer.callback(dt);
    }
    target->release();
}

void Scheduler::runMainThreadTasks() {
    {
        std::lock_guard<std::mutex> lock(_tasksMutex);
        const std::size_t count =
            _tasksPerFrame == 0 ? _tasks.size() : std::min(_tasksPerFrame, _tasks.size());
        for (std::size_t i = 0; i < count; ++i) {
            _runningTasks.push_back(std::move(_tasks.front()));
            _tasks.pop_front();
        }
    }
    for (auto& task : _runningTasks) {
        task();
    }
    _runningTasks.clear();
}

void Scheduler::sweep() {
    if (_updating || !_needsSweep) {
        return;
    }
    _needsSweep = false;
    for (auto& entry : _timerTargets) {
        auto& timers = entry->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(),
                                    [](const std::unique_ptr<Timer>& t) { return t->cancelled; }),
                     timers.end());
    }
    _timerTargets.erase(
        std::remove_if(_timerTargets.begin(), _timerTargets.end(),
                       [](const std::unique_ptr<TargetTimers>& e) { return e->dead; }),
        _timerTargets.end());
    _updates.erase(
        std::remove_if(_updates.begin(), _updates.end(),
                       [](const std::unique_ptr<UpdateEntry>& e) { return e->cancelled; }),
        _updates.end());
}

}  // namespace engine
