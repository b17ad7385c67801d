#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// Watches the one scene for reward pop-ups: each one credits its rewards as it opens, so the
// line it gets shows the gold and the bag as they were before it and as they are after.
class RewardWatcher {
  public:
    // Adds a line for every pop-up opened since the last look, then remembers the stores.
    void observe(std::vector<std::string>& lines);
    // The gold and the bag as they are now: "gold N, bag 101 x2, ..." ("bag empty").
    static std::string storesText();

  private:
    struct Stores {
        long long gold = 0;
        // Held number by item id; items held 0 times are left out.
        std::map<int, int> bag;
    };

    static Stores read();
    static std::string bagText(const std::map<int, int>& bag);

    Stores last;
    bool known = false;
    std::size_t popUpsOpen = 0;
};
