/*
 * Keeps raw pointers to objects that are owed a release and pays those releases in clear(). The
 * pool is made on first use and registers a step that drains and deletes it, so a later
 * getInstance() builds and registers a fresh one.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Prefetch.h"
#include "engine/base/RefCounted.h"
#include "engine/base/ResetRegistry.h"

namespace engine {

namespace {
AutoreleasePool* s_instance = nullptr;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new AutoreleasePool();
        ResetRegistry::add([] {
            AutoreleasePool* pool = s_instance;
            // Drained while s_instance is still set, so destructors that autorelease reach this
            // pool and do not create another.
            pool->clear();
            s_instance = nullptr;
            delete pool;
        });
    }
    return s_instance;
}

AutoreleasePool::AutoreleasePool() {
    _objects.reserve(256);
}

AutoreleasePool::~AutoreleasePool() = default;

void AutoreleasePool::addObject(RefCounted* object) {
    // Takes no reference and drops no duplicates: an object added twice is released twice.
    _objects.push_back(object);
}

bool AutoreleasePool::contains(const RefCounted* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

void AutoreleasePool::clear() {
    while (!_objects.empty()) {
        // After the swap, addObject() appends to the other vector and not to the one being walked;
        // the outer loop repeats until no release has added more.
        _draining.swap(_objects);
        // Each object is fetched a few steps ahead: a long drain then waits on memory only once.
        constexpr std::size_t kAhead = 4;
        for (std::size_t i = 0; i < _draining.size(); ++i) {
            if (i + kAhead < _draining.size()) {
                prefetch(_draining[i + kAhead], 2 * 64);
            }
            _draining[i]->release();
        }
        _draining.clear();
    }
}

}  // namespace engine
