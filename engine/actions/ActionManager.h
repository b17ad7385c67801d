#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "engine/base/FreeLists.h"
#include "engine/base/TargetEntries.h"

namespace engine {

class Action;
class Node;

// Steps every running action once per frame (step 1 of the frame). Targets are visited in the
// order in which they got their first running action, each target's actions in the order they
// were run. An action added during a pass gets its first step in the next pass. Actions are
// retained while they run; targets are not (a dying node takes its actions off itself), but a
// target is retained while its actions step, so that a call-back may remove it.
class ActionManager {
  public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target at once. An action that is already running anywhere is
    // taken off first, so running it again restarts it.
    void addAction(Action* action, Node* target, bool paused);
    // Taking an action off stops it (Action::stop), just as finishing does.
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    // Every action added and neither finished nor taken off, also while the target is paused.
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

    // Room for twice the most targets that have run actions at once, made now (at a load) so
    // that the frames that follow do not grow the runner's tables.
    void reserveTwiceTheMost() { _entries.reserveTwiceTheMost(); }
    // Room for `targets` more targets running actions than run them now, made ahead of them.
    void reserveAhead(std::size_t targets) { _entries.reserveAhead(targets); }

  private:
    struct Slot {
        Action* action;
        uint64_t addedInPass;
    };
    // A target's second and later actions; a deque, so that a slot stays where it is while an
    // action's step runs another one on the same target.
    struct MoreActions : FreeListObject {
        std::deque<Slot, FreeListAllocator<Slot>> slots;
    };
    // Most targets run one action at a time: it lives in the entry, which the pass reads in order.
    struct Entry {
        Node* target = nullptr;
        // The first action run on the entry; null once it is gone (the slot is not reused, so
        // that the actions keep the order they were run in).
        Action* first = nullptr;
        MoreActions* more = nullptr;
        unsigned int liveCount = 0;
        bool paused = false;
        // Off the lookup table; a later pass drops it.
        bool dead = false;
        bool hasHoles = false;
    };

    // Empties the slot and keeps the books; the caller stops and releases the action.
    void detach(Entry& entry, Action*& slot);
    // Calls visit(slot) for each slot of the entry that holds an action.
    template <typename EntryType, typename Visit>
    static void forEachSlot(EntryType& entry, Visit visit);
    static Action** findSlot(Entry& entry, const Action* action);
    void stepLaterActions(Entry& entry, float dt);
    void stepAction(Entry& entry, Action*& slot, float dt);
    // Drops the empty slots of a live entry; lets go of a dead one's.
    static void tidy(Entry& entry);
    static void drop(Entry& entry);

    TargetEntries<Entry> _entries;
    uint64_t _pass = 0;
    bool _updating = false;
};

}  // namespace engine
