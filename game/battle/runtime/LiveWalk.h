#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/base/RefVector.h"
#include "game/battle/runtime/PoolList.h"

namespace live_walk {

// Buffers of finished walks, kept so that a walk in a steady battle allocates nothing.
std::vector<std::vector<engine::RefCounted*>>& spareBuffers();

}  // namespace live_walk

// The kind of entry of a list of nodes.
template <typename List>
using ListedType =
    std::remove_pointer_t<std::decay_t<decltype(*std::declval<const List&>().begin())>>;

// Visits the entries of a live list that its own steps may change (a hit kills an enemy, a
// collision returns a shot): the walk goes over a snapshot that holds every entry, and visits an
// entry only while it is still listed (without a search on a pool list, which marks its
// entries). Walks may nest.
template <typename List, typename Visit>
void forEachStillListed(const List& list, Visit&& visit) {
    using T = ListedType<List>;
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

// The same walk for passes that run every frame over the long pool lists (the collision pass):
// the snapshot keeps its buffer between walks, and asks the list's own marks whether an entry is
// still listed.
template <typename T>
class LiveSnapshot {
  public:
    LiveSnapshot() = default;
    LiveSnapshot(const LiveSnapshot&) = delete;
    LiveSnapshot& operator=(const LiveSnapshot&) = delete;
    ~LiveSnapshot() { drop(); }

    // Holds every entry of the list.
    void take(const PoolList<T>& list) {
        drop();
        source = &list;
        for (T* entry : list) {
            entry->retain();
            entries.push_back(entry);
        }
    }

    // Lets go of the entries; the buffer stays for the next walk.
    void drop() {
        for (T* entry : entries) {
            entry->release();
        }
        entries.clear();
        source = nullptr;
    }

    std::size_t size() const { return entries.size(); }
    // Whether a walk holds the snapshot now.
    bool inUse() const { return source != nullptr; }

    // The entry at the index while it is listed; null once it has left the list, and beyond the
    // end of the snapshot.
    T* live(std::size_t index) const {
        return index < entries.size() && source->contains(entries[index]) ? entries[index]
                                                                          : nullptr;
    }

    // Takes the list on construction and lets go at the end of the scope.
    class Scope {
      public:
        Scope(LiveSnapshot& held, const PoolList<T>& list) : snapshot(held) { snapshot.take(list); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { snapshot.drop(); }

      private:
        LiveSnapshot& snapshot;
    };

  private:
    const PoolList<T>* source = nullptr;
    std::vector<T*> entries;
};
