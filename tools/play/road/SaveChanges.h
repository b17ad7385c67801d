#pragma once

#include <string>
#include <utility>
#include <vector>

// What a road changed in the save. A snapshot reads the save's records through the game's data
// class as named numbers (profile counters and gold, stage stars, piece levels and stars, bag
// items, skill uses and slots, planes unlocked for gold, guide steps done); two snapshots compare
// into one short line.
class SaveChanges {
  public:
    // Named values in reading order.
    using Snapshot = std::vector<std::pair<std::string, long long>>;

    static Snapshot take();
    // "goldNum 10000 -> 10450, stage 1 stars new 3, ..." in the after snapshot's order, then
    // "NAME gone, was V" for what only the before snapshot holds; "none" when nothing changed.
    static std::string describe(const Snapshot& before, const Snapshot& after);
};
