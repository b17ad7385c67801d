#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/Prefetch.h"

namespace engine {

// Walks over the runners' lists of entries wait on memory once per entry unless they ask for it
// ahead. Called at each index: fetches the entry eight steps on, and hands the one four steps on,
// fetched four steps ago, to `fetchNear` to fetch what it points to.
template <typename Entry, typename FetchNear>
void prefetchAhead(const std::vector<std::unique_ptr<Entry>>& entries, std::size_t index,
                   FetchNear fetchNear) {
    constexpr std::size_t kEntriesAhead = 8;
    constexpr std::size_t kNearAhead = 4;
    if (index + kEntriesAhead < entries.size()) {
        prefetch(entries[index + kEntriesAhead].get(), sizeof(Entry));
    }
    if (index + kNearAhead < entries.size()) {
        fetchNear(*entries[index + kNearAhead]);
    }
}

// One pass over a runner's entries, in order: frees those that `isDead` picks, hands the others
// to `tidy`, and closes the gaps. By index: freeing may run call-backs that append entries.
template <typename Entry, typename IsDead, typename Tidy>
void sweepEntries(std::vector<std::unique_ptr<Entry>>& entries, IsDead isDead, Tidy tidy) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        prefetchAhead(entries, i, [](const Entry&) {});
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
