#pragma once

#include <string>
#include <utility>
#include <vector>

// What a road changed in the save. A snapshot reads the save's records through the game's data
// class as named numbers (profile counters and gold, stage stars, piece levels and stars, bag
// items, skill uses and slots, guide steps done); two snapshots compare into one short line.
class SaveChanges {
  public:
    // Named values in reading order; a name missing from a snapshot counts as 0.
    using Snapshot = std::vector<std::pair<std::string, long long>>;

    static Snapshot take();
    // "gold 10000 -> 10450, stage 1 stars 0 -> 3, ..." in the after snapshot's order, then what
    // only the before snapshot holds; "none" when nothing changed.
    static std::string describe(const Snapshot& before, const Snapshot& after);
};
