/*
 * Keeps one entry per target with its running actions and steps them all in update. Adding,
 * removing and finishing go through detach, which empties a slot without erasing it, because
 * call-backs may change the entries while a pass or a loop is using them. Slots are compacted only
 * after an entry's actions have been stepped, and an entry that loses its last action is marked
 * dead for a later pass to drop. The order throughout is detach, then stop, then release, so a
 * call-back from stop finds the books already settled.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Prefetch.h"
#include "engine/base/SmallVector.h"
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
    _entries.clear([](Entry& entry) { drop(entry); });
}

template <typename EntryType, typename Visit>
void ActionManager::forEachSlot(EntryType& entry, Visit visit) {
    // The first action, then the later ones, which is the order they were run in. The entry type
    // is a template parameter so that const entries can be visited too.
    if (entry.first != nullptr) {
        visit(entry.first);
    }
    if (entry.more != nullptr) {
        for (auto& slot : entry.more->slots) {
            if (slot.action != nullptr) {
                visit(slot.action);
            }
        }
    }
}

Action** ActionManager::findSlot(Entry& entry, const Action* action) {
    Action** found = nullptr;
    forEachSlot(entry, [action, &found](Action*& slot) {
        if (found == nullptr && slot == action) {
            // The address of the slot, not the action, so that the caller can empty it through
            // detach.
            found = &slot;
        }
    });
    return found;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        return;
    }
    // Taken before the old run is released below; otherwise restarting an action held only by the
    // manager would destroy it.
    action->retain();
    // Looked up by the original target, the one the action was added under, since setTarget can
    // change the current one.
    if (Entry* previous = _entries.find(action->getOriginalTarget())) {
        if (Action** running = findSlot(*previous, action)) {
            detach(*previous, *running);
            stopAndRelease(action);
        }
    }

    // Looked up only now: the stop above may have run other actions, and taking off a target's
    // last action forgets its entry.
    Entry* entry = _entries.find(target);
    if (entry == nullptr) {
        entry = &_entries.add(target);
        // The paused argument counts only for a new entry; a target with running actions keeps its
        // present state.
        entry->paused = paused;
    }
    // Zero only on a fresh entry. If the first action is gone but a later one still runs, the
    // count is 1 and the new action goes to the back, which keeps the order.
    if (entry->liveCount == 0) {
        entry->first = action;
    } else {
        if (entry->more == nullptr) {
            entry->more = new MoreActions();
        }
        // Stamped with the current pass during an update, so that stepLaterActions skips it until
        // the next one. Outside an update the stamp is 0, which matches no pass, as update counts
        // from 1.
        entry->more->slots.push_back(Slot{action, _updating ? _pass : 0});
    }
    ++entry->liveCount;
    // Started last, with the books complete, so that code run by the start can already find or
    // remove the action.
    action->startWithTarget(target);
}

void ActionManager::detach(Entry& entry, Action*& slot) {
    // Emptied, not erased, so that loops over the slots and references to other slots stay valid.
    slot = nullptr;
    entry.hasHoles = true;
    if (--entry.liveCount == 0) {
        // Forget the target now: a new node may soon live at the same address.
        _entries.forget(entry.target);
        entry.dead = true;
    }
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    Entry* entry = _entries.find(action->getOriginalTarget());
    if (entry == nullptr) {
        return;
    }
    if (Action** running = findSlot(*entry, action)) {
        detach(*entry, *running);
        stopAndRelease(action);
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) {
        removeAction(action);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = _entries.find(target);
    if (entry == nullptr) {
        return;
    }
    // All taken off before any stops: a stop may run actions (on a fresh entry) or move the
    // entries.
    SmallVector<Action*, 4> removed;
    forEachSlot(*entry, [this, entry, &removed](Action*& slot) {
        // The manager's reference travels with the pointer, so stopping one action cannot free
        // another that is still waiting here.
        removed.push_back(slot);
        detach(*entry, slot);
    });
    for (Action* action : removed) {
        stopAndRelease(action);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Action* found = nullptr;
    if (const Entry* entry = _entries.find(target)) {
        forEachSlot(*entry, [tag, &found](Action* action) {
            // When several actions share the tag, the one run earliest wins.
            if (found == nullptr && action->getTag() == tag) {
                found = action;
            }
        });
    }
    return found;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = _entries.find(target);
    return entry != nullptr ? entry->liveCount : 0;
}

void ActionManager::pauseTarget(Node* target) {
    // Without running actions there is no entry, so pausing such a target leaves nothing behind
    // for actions added later.
    if (Entry* entry = _entries.find(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = _entries.find(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = _entries.find(target);
    return entry != nullptr && entry->paused;
}

// Inline: the pass steps one action after another, and most targets run one.
inline void ActionManager::stepAction(Entry& entry, Action*& slot, float dt) {
    Action* action = slot;
    // Keeps the action alive through its own step, which may take it off; it is still read
    // afterwards.
    action->retain();
    action->step(dt);
    // The step may have taken the action off, or restarted it in a new slot.
    if (slot == action && action->isDone()) {
        detach(entry, slot);
        stopAndRelease(action);
    }
    action->release();
}

void ActionManager::update(float dt) {
    ++_pass;
    _updating = true;
    _entries.markDue();
    _entries.walk(
        [this, dt](Entry& entry) {
            if (!entry.paused) {
                Node* target = entry.target;
                target->retain();
                if (entry.first != nullptr) {
                    stepAction(entry, entry.first, dt);
                }
                // Read after the first action's step, which may have created the list.
                if (entry.more != nullptr) {
                    stepLaterActions(entry, dt);
                }
                target->release();
            }
            // Checked after the target's release, which may destroy the target and so kill the
            // entry. Tidying waits until here because no slot reference is in use any more.
            if (entry.hasHoles && !entry.dead) {
                tidy(entry);
            }
        },
        [](Entry& entry) { drop(entry); },
        [](const Entry& entry) {
            // The target's count and place, and the action, for the step to find in cache. A
            // dead entry's target may be gone.
            if (entry.dead) {
                return;
            }
            prefetch(entry.target);
            prefetch(&entry.target->getPosition());
            if (entry.first != nullptr) {
                prefetch(entry.first, 2 * 64);
            }
        });
    _updating = false;
}

void ActionManager::stepLaterActions(Entry& entry, float dt) {
    // By index: a step may run more actions on this target; those wait for the next pass.
    for (std::size_t i = 0; i < entry.more->slots.size() && !entry.dead && !entry.paused; ++i) {
        Slot& slot = entry.more->slots[i];
        if (slot.action != nullptr && slot.addedInPass != _pass) {
            stepAction(entry, slot.action, dt);
        }
    }
}

void ActionManager::tidy(Entry& entry) {
    // Cleared even without a list: an empty first slot stays empty and needs no compacting.
    entry.hasHoles = false;
    if (entry.more == nullptr) {
        return;
    }
    auto& slots = entry.more->slots;
    slots.erase(std::remove_if(slots.begin(), slots.end(),
                               [](const Slot& slot) { return slot.action == nullptr; }),
                slots.end());
}

void ActionManager::drop(Entry& entry) {
    // A dead entry has only empty slots, so nothing is released here for it; at teardown this
    // gives back the manager's references.
    forEachSlot(entry, [](Action* action) { action->release(); });
    delete entry.more;
    entry.more = nullptr;
    entry.first = nullptr;
}

}  // namespace engine
