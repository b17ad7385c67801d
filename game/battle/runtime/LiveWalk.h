#pragma once

#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/base/RefVector.h"

namespace live_walk {

// Buffers of finished walks, kept so that a walk in a steady battle allocates nothing.
std::vector<std::vector<engine::RefCounted*>>& spareBuffers();

// Counts the steps that may have changed a walked list; snapshots compare it to know when their
// marks are stale.
unsigned long changeCount();
void noteChange();

}  // namespace live_walk

// Visits the entries of a live list that its own steps may change (a hit kills an enemy, a
// collision returns a shot): the walk goes over a snapshot that holds every entry, and visits an
// entry only while it is still listed. Walks may nest.
template <typename T, typename Visit>
void forEachStillListed(const engine::RefVector<T>& list, Visit&& visit) {
    std::vector<std::vector<engine::RefCounted*>>& spares = live_walk::spareBuffers();
    std::vector<engine::RefCounted*> held;
    if (!spares.empty()) {
        held.swap(spares.back());
        spares.pop_back();
    }
    for (T* entry : list) {
        entry->retain();
        held.push_back(entry);
    }
    for (engine::RefCounted* entry : held) {
        T* node = static_cast<T*>(entry);
        if (list.contains(node)) {
            visit(node);
        }
    }
    for (engine::RefCounted* entry : held) {
        entry->release();
    }
    held.clear();
    spares.push_back(std::move(held));
}

// The same walk for passes that run every frame over long lists (the collision pass): the
// snapshot keeps its buffer between walks, and tells whether an entry is still listed without
// searching the list. A walker calls `live_walk::noteChange()` after any step that may have
// changed a walked list; the next question then re-marks the whole snapshot in one sweep. The
// sweep relies on how the battle's lists change: removals keep the order of what stays, and new
// entries are appended. Should a list ever be reordered, an entry may be reported gone that is
// still listed, never the reverse.
template <typename T>
class LiveSnapshot {
  public:
    LiveSnapshot() = default;
    LiveSnapshot(const LiveSnapshot&) = delete;
    LiveSnapshot& operator=(const LiveSnapshot&) = delete;
    ~LiveSnapshot() { drop(); }

    // Holds every entry of the list, all marked as listed.
    void take(const engine::RefVector<T>& list) {
        drop();
        source = &list;
        for (T* entry : list) {
            entry->retain();
            entries.push_back(entry);
        }
        listed.assign(entries.size(), 1);
        markedAt = live_walk::changeCount();
        markedSize = list.size();
    }

    // Lets go of the entries; the buffers stay for the next walk.
    void drop() {
        for (T* entry : entries) {
            entry->release();
        }
        entries.clear();
        listed.clear();
        source = nullptr;
    }

    std::size_t size() const { return entries.size(); }
    // Whether a walk holds the snapshot now.
    bool inUse() const { return source != nullptr; }

    // The entry at the index while it is still listed; null once it has left the list, and
    // beyond the end of the snapshot.
    T* live(std::size_t index) {
        if (index >= entries.size()) {
            return nullptr;
        }
        if (markedAt != live_walk::changeCount() || markedSize != source->size()) {
            remark();
        }
        return listed[index] != 0 ? entries[index] : nullptr;
    }

    // Takes the list on construction and lets go at the end of the scope.
    class Scope {
      public:
        Scope(LiveSnapshot& held, const engine::RefVector<T>& list) : snapshot(held) {
            snapshot.take(list);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { snapshot.drop(); }

      private:
        LiveSnapshot& snapshot;
    };

  private:
    void remark() {
        std::size_t next = 0;
        const std::size_t count = source->size();
        for (std::size_t index = 0; index < entries.size(); ++index) {
            if (listed[index] == 0) {
                continue;
            }
            if (next < count && source->at(next) == entries[index]) {
                ++next;
            } else {
                listed[index] = 0;
            }
        }
        markedAt = live_walk::changeCount();
        markedSize = count;
    }

    const engine::RefVector<T>* source = nullptr;
    std::vector<T*> entries;
    std::vector<char> listed;
    unsigned long markedAt = 0;
    std::size_t markedSize = 0;
};
