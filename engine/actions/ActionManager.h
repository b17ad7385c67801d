#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/FreeLists.h"
#include "engine/base/PointerMap.h"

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

  private:
    struct Slot {
        Action* action;
        uint64_t addedInPass;
    };
    struct Entry : FreeListObject {
        Node* target = nullptr;
        std::vector<Slot, FreeListAllocator<Slot>> slots;
        std::size_t liveCount = 0;
        bool paused = false;
        // Off the lookup table; freed by the next sweep.
        bool dead = false;
        bool hasHoles = false;
    };

    Entry* findEntry(const Node* target) const;
    // Empties the slot and keeps the books; the caller stops and releases the action.
    Action* detach(Entry& entry, std::size_t index);
    void stepEntry(Entry& entry, float dt);
    void sweep();

    std::vector<std::unique_ptr<Entry>> _entries;
    PointerMap<Entry> _byTarget;
    uint64_t _pass = 0;
    bool _updating = false;
    bool _needsSweep = false;
};

}  // namespace engine
