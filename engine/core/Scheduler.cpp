#include "engine/core/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/base/EntryWalks.h"
#include "engine/base/FreeLists.h"
#include "engine/base/Prefetch.h"

namespace engine {

struct Scheduler::KeyedCallback : FreeListObject {
    SchedulerFunction callback;
    std::string key;
};

// One timer's state, kept small: a target's first timer lives in the entry the walk reads.
struct Scheduler::Timer {
    static constexpr unsigned int kForever = 0xffffffffu;

    // Most timers are selectors; a keyed call-back lives out of line.
    union {
        SEL_SCHEDULE selector = nullptr;
        KeyedCallback* keyed;
    };
    double elapsed = 0.0;
    float interval = 0.0f;
    // Waited for before the first call; 0 once it has passed.
    float delay = 0.0f;
    // Calls still to come, or kForever.
    unsigned int callsLeft = kForever;
    bool isKeyed = false;
    bool cancelled = false;

    bool matches(SEL_SCHEDULE wanted, const std::string& key) const {
        if (cancelled) {
            return false;
        }
        return wanted != nullptr ? !isKeyed && selector == wanted : isKeyed && keyed->key == key;
    }
};

// A target's second and later timers, which wait for the frame after the one they were
// scheduled in.
struct Scheduler::LaterTimer {
    Timer timer;
    uint64_t firstFrame = 0;
};

// A deque, so that a timer stays where it is while a call-back schedules another one.
struct Scheduler::MoreTimers : FreeListObject {
    std::deque<LaterTimer, FreeListAllocator<LaterTimer>> timers;
    // Cancelled and not yet dropped.
    unsigned int cancelled = 0;
};

// One target's timers, in one cache line.
struct alignas(64) Scheduler::TimerEntry {
    RefCounted* target = nullptr;
    Timer first;
    MoreTimers* more = nullptr;
    unsigned int liveCount = 0;
    bool paused = false;
    // Set when the last live timer goes; a later walk drops the entry.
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

Scheduler::~Scheduler() {
    _timers.clear([this](TimerEntry& entry) { retire(entry); });
    destroyRetired();
}

void Scheduler::beginFrame() {
    static_assert(sizeof(TimerEntry) == 64, "a target's timers fill one cache line");
    ++_frame;
    _timers.markDue();
}

Scheduler::TimerEntry& Scheduler::timerEntryFor(RefCounted* target, bool paused) {
    if (TimerEntry* existing = _timers.find(target)) {
        return *existing;
    }
    TimerEntry& entry = _timers.add(target);
    entry.paused = paused;
    return entry;
}

Scheduler::Timer* Scheduler::findTimer(TimerEntry& entry, SEL_SCHEDULE selector,
                                       const std::string& key) {
    if (entry.first.matches(selector, key)) {
        return &entry.first;
    }
    if (entry.more != nullptr) {
        for (LaterTimer& later : entry.more->timers) {
            if (later.timer.matches(selector, key)) {
                return &later.timer;
            }
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const TimerEntry& entry, SEL_SCHEDULE selector,
                                             const std::string& key) const {
    return const_cast<Scheduler*>(this)->findTimer(const_cast<TimerEntry&>(entry), selector, key);
}

void Scheduler::addTimer(RefCounted* target, SEL_SCHEDULE selector,
                         const SchedulerFunction& callback, const std::string& key, float interval,
                         unsigned int repeat, float delay, bool paused) {
    if (target == nullptr || (selector == nullptr && !callback)) {
        return;
    }
    TimerEntry& entry = timerEntryFor(target, paused);
    if (Timer* existing = findTimer(entry, selector, key)) {
        existing->interval = interval;
        return;
    }
    Timer* timer = &entry.first;
    // A new entry's first timer waits for the next frame with its entry; a later timer on its own.
    if (entry.liveCount > 0 || entry.first.cancelled) {
        if (entry.more == nullptr) {
            entry.more = new MoreTimers();
        }
        entry.more->timers.emplace_back();
        entry.more->timers.back().firstFrame = _frame + 1;
        timer = &entry.more->timers.back().timer;
    }
    if (selector != nullptr) {
        timer->selector = selector;
    } else {
        timer->keyed = new KeyedCallback();
        timer->keyed->callback = callback;
        timer->keyed->key = key;
        timer->isKeyed = true;
    }
    timer->interval = interval;
    timer->delay = std::max(delay, 0.0f);
    timer->callsLeft = repeat >= REPEAT_FOREVER ? Timer::kForever : repeat + 1;
    ++entry.liveCount;
}

void Scheduler::cancel(TimerEntry& entry, Timer& timer) {
    timer.cancelled = true;
    if (&timer != &entry.first) {
        ++entry.more->cancelled;
    }
    if (--entry.liveCount == 0 && !entry.dead) {
        entry.dead = true;
        _timers.forget(entry.target);
    }
    // What the call-back holds goes by the end of the frame's timers, or outside them once the
    // caller is done with the entries.
    retireCallback(timer);
}

void Scheduler::cancelAll(TimerEntry& entry) {
    if (!entry.first.cancelled && entry.liveCount > 0) {
        cancel(entry, entry.first);
    }
    if (entry.more != nullptr) {
        for (LaterTimer& later : entry.more->timers) {
            if (!later.timer.cancelled) {
                cancel(entry, later.timer);
            }
        }
    }
}

void Scheduler::releaseCancelled() {
    if (!_updating) {
        destroyRetired();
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
    TimerEntry* entry = _timers.find(target);
    if (entry == nullptr || selector == nullptr) {
        return;
    }
    if (Timer* timer = findTimer(*entry, selector, std::string())) {
        cancel(*entry, *timer);
        releaseCancelled();
    }
}

void Scheduler::unschedule(const std::string& key, const RefCounted* target) {
    TimerEntry* entry = _timers.find(target);
    if (entry == nullptr) {
        return;
    }
    if (Timer* timer = findTimer(*entry, nullptr, key)) {
        cancel(*entry, *timer);
        releaseCancelled();
    }
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Node* target) const {
    const TimerEntry* entry = _timers.find(target);
    return entry != nullptr && selector != nullptr &&
           findTimer(*entry, selector, std::string()) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, const RefCounted* target) const {
    const TimerEntry* entry = _timers.find(target);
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
        _mostUpdates = std::max(_mostUpdates, _updates.size());
        return;
    }
    auto position = std::upper_bound(
        _updates.begin(), _updates.end(), priority,
        [](int value, const std::unique_ptr<UpdateEntry>& e) { return value < e->priority; });
    _updates.insert(position, std::move(entry));
    _mostUpdates = std::max(_mostUpdates, _updates.size());
}

void Scheduler::reserveTwiceTheMost() {
    _timers.reserveTwiceTheMost();
    _updates.reserve(2 * _mostUpdates);
    _updatesByTarget.reserve(2 * _mostUpdates);
}

void Scheduler::reserveUpdatesAhead(std::size_t updates) {
    const std::size_t room = 2 * (_updates.size() + updates);
    _updates.reserve(room);
    _updatesByTarget.reserve(room);
    FreeLists::reserveAhead(sizeof(UpdateEntry), updates);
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
    if (TimerEntry* entry = _timers.find(target)) {
        cancelAll(*entry);
    }
    unscheduleUpdate(target);
    releaseCancelled();
}

void Scheduler::unscheduleAll() {
    _timers.forEachLive([this](TimerEntry& entry) { cancelAll(entry); });
    for (std::size_t i = 0; i < _updates.size(); ++i) {
        if (!_updates[i]->cancelled) {
            cancelUpdate(*_updates[i]);
        }
    }
    releaseCancelled();
}

void Scheduler::pauseTarget(const RefCounted* target) {
    if (TimerEntry* entry = _timers.find(target)) {
        entry->paused = true;
    }
    if (UpdateEntry* update = findUpdate(target)) {
        update->paused = true;
    }
}

void Scheduler::resumeTarget(const RefCounted* target) {
    if (TimerEntry* entry = _timers.find(target)) {
        entry->paused = false;
    }
    if (UpdateEntry* update = findUpdate(target)) {
        update->paused = false;
    }
}

bool Scheduler::isTargetPaused(const RefCounted* target) const {
    if (const TimerEntry* entry = _timers.find(target)) {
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
        // An insertion sort: stable and in place (a stable sort asks the heap for a buffer each
        // time), and quick on a list that is in order but for the entries added at its end.
        for (std::size_t i = 1; i < _updates.size(); ++i) {
            std::unique_ptr<UpdateEntry> moving = std::move(_updates[i]);
            std::size_t at = i;
            while (at > 0 && moving->priority < _updates[at - 1]->priority) {
                _updates[at] = std::move(_updates[at - 1]);
                --at;
            }
            _updates[at] = std::move(moving);
        }
        _updatesNeedSort = false;
    }
    sweepUpdates();
}

// Inline: most timers are every-frame ones, and the walk calls them one after another.
inline void Scheduler::fire(TimerEntry& entry, Timer& timer, float dt) {
    if (timer.cancelled || entry.dead || entry.paused) {
        return;
    }
    // Taken first: the last call unschedules before it runs, so that the call-back may schedule
    // again, and a cancelled timer lets go of its call-back (destroyed after the walk).
    KeyedCallback* keyed = timer.isKeyed ? timer.keyed : nullptr;
    const SEL_SCHEDULE selector = timer.isKeyed ? nullptr : timer.selector;
    if (timer.callsLeft != Timer::kForever && --timer.callsLeft == 0) {
        cancel(entry, timer);
    }
    RefCounted* target = entry.target;
    target->retain();
    if (keyed == nullptr) {
        (static_cast<Node*>(target)->*selector)(dt);
    } else {
        keyed->callback(dt);
    }
    target->release();
}

inline void Scheduler::runTimer(TimerEntry& entry, Timer& timer, float dt) {
    if (timer.cancelled) {
        return;
    }
    // Kept in a register: an every-frame timer then stores it once.
    const double elapsed = timer.elapsed + dt;
    if (timer.delay <= 0.0f && timer.interval <= 0.0f) {
        timer.elapsed = 0.0;
        fire(entry, timer, static_cast<float>(elapsed));
        return;
    }
    runWaitingTimer(entry, timer, elapsed);
}

void Scheduler::runWaitingTimer(TimerEntry& entry, Timer& timer, double elapsed) {
    if (timer.delay > 0.0f) {
        if (elapsed < timer.delay - kEpsilon) {
            timer.elapsed = elapsed;
            return;
        }
        const float delay = timer.delay;
        timer.delay = 0.0f;
        timer.elapsed = elapsed - delay;
        fire(entry, timer, delay);
        // An every-frame timer starts its frames after the one that ended the delay.
        if (timer.interval <= 0.0f) {
            timer.elapsed = 0.0;
            return;
        }
    } else {
        timer.elapsed = elapsed;
    }
    // Catch up: a timer shorter than the frame runs several times in one frame.
    while (!timer.cancelled && !entry.dead && !entry.paused &&
           timer.elapsed >= timer.interval - kEpsilon) {
        const float interval = timer.interval;
        timer.elapsed -= interval;
        fire(entry, timer, interval);
    }
}

void Scheduler::runTimers(float dt) {
    _updating = true;
    _timers.walk(
        [this, dt](TimerEntry& entry) {
            if (!entry.paused) {
                runTimer(entry, entry.first, dt);
                if (entry.more != nullptr) {
                    runLaterTimers(entry, dt);
                }
            }
            if (entry.more != nullptr && entry.more->cancelled > 0) {
                tidy(entry);
            }
        },
        [this](TimerEntry& entry) { retire(entry); },
        [](const TimerEntry& entry) { prefetch(entry.target); });
    _updating = false;
    destroyRetired();
}

void Scheduler::runLaterTimers(TimerEntry& entry, float dt) {
    // By index: a call-back may schedule more on this target; those wait for the next frame.
    for (std::size_t i = 0; i < entry.more->timers.size() && !entry.dead && !entry.paused; ++i) {
        LaterTimer& later = entry.more->timers[i];
        if (later.firstFrame <= _frame) {
            runTimer(entry, later.timer, dt);
        }
    }
}

void Scheduler::retireCallback(Timer& timer) {
    if (timer.isKeyed) {
        _retiredCallbacks.push_back(timer.keyed);
        timer.isKeyed = false;
        timer.selector = nullptr;
    }
}

void Scheduler::retire(TimerEntry& entry) {
    retireCallback(entry.first);
    if (entry.more != nullptr) {
        _retiredLists.push_back(entry.more);
        entry.more = nullptr;
    }
}

void Scheduler::tidy(TimerEntry& entry) {
    auto& timers = entry.more->timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [](const LaterTimer& later) { return later.timer.cancelled; }),
                 timers.end());
    entry.more->cancelled = 0;
}

void Scheduler::destroyRetired() {
    // By index and one at a time: a call-back's captures may schedule or unschedule as they go.
    while (!_retiredCallbacks.empty() || !_retiredLists.empty()) {
        if (!_retiredCallbacks.empty()) {
            KeyedCallback* callback = _retiredCallbacks.back();
            _retiredCallbacks.pop_back();
            delete callback;
            continue;
        }
        MoreTimers* more = _retiredLists.back();
        _retiredLists.pop_back();
        for (LaterTimer& later : more->timers) {
            retireCallback(later.timer);
        }
        delete more;
    }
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

void Scheduler::sweepUpdates() {
    if (_updating || !_needsSweep) {
        return;
    }
    _needsSweep = false;
    sweepEntries(
        _updates, [](const UpdateEntry& entry) { return entry.cancelled; }, [](UpdateEntry&) {});
}

}  // namespace engine
