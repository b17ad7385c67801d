#pragma once

#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/base/RefVector.h"

namespace live_walk {

// Buffers of finished walks, kept so that a walk in a steady battle allocates nothing.
std::vector<std::vector<engine::RefCounted*>>& spareBuffers();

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
