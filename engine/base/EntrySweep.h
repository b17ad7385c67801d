#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/Prefetch.h"

namespace engine {

// One pass over a runner's entries, in order: frees those that `isDead` picks, hands the others
// to `tidy`, and closes the gaps. By index and with each entry fetched a few steps ahead: freeing
// may run call-backs that append entries, and a long list then waits on memory only once.
template <typename Entry, typename IsDead, typename Tidy>
void sweepEntries(std::vector<std::unique_ptr<Entry>>& entries, IsDead isDead, Tidy tidy) {
    constexpr std::size_t kAhead = 8;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i + kAhead < entries.size()) {
            prefetch(entries[i + kAhead].get(), sizeof(Entry));
        }
        if (isDead(*entries[i])) {
            entries[i].reset();
            continue;
        }
        tidy(*entries[i]);
        if (kept != i) {
            entries[kept] = std::move(entries[i]);
        }
        ++kept;
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
}

}  // namespace engine
