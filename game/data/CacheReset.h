#pragma once

#include <map>
#include <type_traits>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/base/ResetRegistry.h"

// The game's caches and switches live for the process. Each cache, when it is filled, registers
// with the engine's reset registry a function that frees what it owns and empties it, and each
// switch goes back to its initial value, so that a reset (a test host's, a fuzz run's) reads
// every table and save afresh and leaves nothing behind.
namespace CacheReset {

namespace detail {

template <class T>
void freeContents(T&) {}

template <class T>
void freeOwned(T&) {}

template <class T>
void freeOwned(T*& pointer);

template <class Key, class Value>
void freeContents(std::map<Key, Value>& entries) {
    for (auto& entry : entries) {
        freeOwned(entry.second);
    }
}

template <class Value>
void freeContents(std::vector<Value>& entries) {
    for (Value& entry : entries) {
        freeOwned(entry);
    }
}

// Through maps and vectors of owned pointers: engine objects go by their reference count,
// everything else by delete.
template <class T>
void freeOwned(T*& pointer) {
    if (pointer == nullptr) {
        return;
    }
    freeContents(*pointer);
    if constexpr (std::is_base_of_v<engine::RefCounted, T>) {
        pointer->release();
    } else {
        delete pointer;
    }
    pointer = nullptr;
}

}  // namespace detail

// The cache is freed and set to null on the next reset; calling again before then adds nothing.
template <class T>
void freeOnReset(T*& cache) {
    engine::ResetRegistry::addOnce(&cache, [&cache] { detail::freeOwned(cache); });
}

// For the definition of a process-wide switch or holder: gives T(args...), and registers (once,
// at start-up) that every reset sets the value back to it, letting go of what it held.
template <class T, class... Args>
T initialValue(T* value, const Args&... args) {
    engine::ResetRegistry::addLasting([value, args...] { *value = T(args...); });
    return T(args...);
}

}  // namespace CacheReset
