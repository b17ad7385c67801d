#pragma once

#include <cstddef>

namespace engine {

// Asks the cache for the block at `address` (its first `bytes`) ahead of its use. The frame's walks
// use it on the entries and targets a few steps ahead, so that a long walk waits on memory once
// rather than once per element.
inline void prefetch(const void* address, std::size_t bytes = 64) {
#if defined(__GNUC__) || defined(__clang__)
    const char* start = static_cast<const char*>(address);
    for (std::size_t offset = 0; offset < bytes; offset += 64) {
        __builtin_prefetch(start + offset);
    }
#else
    (void)address;
    (void)bytes;
#endif
}

}  // namespace engine
