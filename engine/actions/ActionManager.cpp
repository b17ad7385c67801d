#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

void stopAndRelease(Action* action) {
    action->stop();
    action->release();
}

}  // namespace

ActionManager::~ActionManager() {
    // Teardown: the targets may already be gone, so the actions are released without stopping.
    std::vector<std::unique_ptr<Entry>> entries = std::move(_entries);
    _byTarget.clear();
    for (const std::unique_ptr<Entry>& entry : entries) {
        for (const Slot& slot : entry->slots) {
            if (slot.action != nullptr) {
                slot.action->release();
            }
        }
    }
}

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    return _byTarget.find(target);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        return;
    }
    action->retain();
    if (Entry* previous = findEntry(action->getOriginalTarget())) {
        for (std::size_t i = 0; i < previous->slots.size(); ++i) {
            if (previous->slots[i].action == action) {
                stopAndRelease(detach(*previous, i));
                break;
            }
        }
    }

    Entry* entry = findEntry(target);
    if (entry == nullptr) {
        _entries.push_back(std::make_unique<Entry>());
        entry = _entries.back().get();
        entry->target = target;
        entry->paused = paused;
        _byTarget.set(target, entry);
    }
    entry->slots.push_back(Slot{action, _updating ? _pass : 0});
    ++entry->liveCount;
    action->startWithTarget(target);
}

Action* ActionManager::detach(Entry& entry, std::size_t index) {
    Action* action = entry.slots[index].action;
    entry.slots[index].action = nullptr;
    entry.hasHoles = true;
    _needsSweep = true;
    if (--entry.liveCount == 0) {
        // Forget the target now: a new node may soon live at the same address.
        _byTarget.erase(entry.target);
        entry.dead = true;
    }
    return action;
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    Entry* entry = findEntry(action->getOriginalTarget());
    if (entry == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        if (entry->slots[i].action == action) {
            stopAndRelease(detach(*entry, i));
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) {
        removeAction(action);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = findEntry(target);
    if (entry == nullptr) {
        return;
    }
    // Only the actions there now; stopping one may run another on the same target.
    const std::size_t count = entry->slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entry->slots[i].action != nullptr) {
            stopAndRelease(detach(*entry, i));
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Entry* entry = findEntry(target)) {
        for (const Slot& slot : entry->slots) {
            if (slot.action != nullptr && slot.action->getTag() == tag) {
                return slot.action;
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    return entry != nullptr ? entry->liveCount : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = findEntry(target);
    return entry != nullptr && entry->paused;
}

void ActionManager::update(float dt) {
    if (_needsSweep) {
        sweep();
    }
    ++_pass;
    _updating = true;
    // By index: entries added during the pass land at the end and hold only new actions.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = *_entries[i];
        if (!entry.dead && !entry.paused) {
            stepEntry(entry, dt);
        }
    }
    _updating = false;
    if (_needsSweep) {
        sweep();
    }
}

void ActionManager::stepEntry(Entry& entry, float dt) {
    Node* target = entry.target;
    target->retain();
    for (std::size_t i = 0; i < entry.slots.size() && !entry.dead && !entry.paused; ++i) {
        Action* action = entry.slots[i].action;
        if (action == nullptr || entry.slots[i].addedInPass == _pass) {
            continue;
        }
        action->retain();
        action->step(dt);
        // The step may have taken the action off, or restarted it in a new slot.
        if (entry.slots[i].action == action && action->isDone()) {
            stopAndRelease(detach(entry, i));
        }
        action->release();
    }
    target->release();
}

void ActionManager::sweep() {
    _needsSweep = false;
    for (const std::unique_ptr<Entry>& entry : _entries) {
        if (entry->hasHoles && !entry->dead) {
            auto& slots = entry->slots;
            slots.erase(std::remove_if(slots.begin(), slots.end(),
                                       [](const Slot& slot) { return slot.action == nullptr; }),
                        slots.end());
            entry->hasHoles = false;
        }
    }
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [](const std::unique_ptr<Entry>& entry) { return entry->dead; }),
                   _entries.end());
}

}  // namespace engine
