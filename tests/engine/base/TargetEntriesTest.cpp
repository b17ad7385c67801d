#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/TargetEntries.h"

namespace {

using engine::TargetEntries;

struct Entry {
    int* target = nullptr;
    bool dead = false;
};

// The entries are found by address and never read through it, so plain ints serve as targets.
struct Fixture {
    TargetEntries<Entry> entries;
    int targets[32] = {};

    int* target(int i) { return &targets[i]; }
    int indexOf(const int* t) const { return static_cast<int>(t - targets); }

    void kill(int i) {
        Entry* entry = entries.find(target(i));
        ASSERT_NE(entry, nullptr);
        entry->dead = true;
        entries.forget(target(i));
    }

    std::vector<int> walk() {
        std::vector<int> visited;
        entries.markDue();
        entries.walk([&](Entry& e) { visited.push_back(indexOf(e.target)); }, [](Entry&) {},
                     [](const Entry&) {});
        return visited;
    }
};

// Against a model: the live targets in the order they got their entry. Random adds and kills
// between walks, and inside them, where the walk has already moved entries down over dead ones.
TEST(TargetEntriesTest, WalksTheLiveEntriesInArrivalOrderThroughKillsAndAdds) {
    Fixture f;
    std::vector<int> model;
    std::mt19937 random(11);
    const auto live = [&model](int i) {
        return std::find(model.begin(), model.end(), i) != model.end();
    };
    for (int round = 0; round < 300; ++round) {
        for (int change = 0; change < 4; ++change) {
            const int i = static_cast<int>(random() % 32);
            if (live(i)) {
                f.kill(i);
                model.erase(std::find(model.begin(), model.end(), i));
            } else {
                f.entries.add(f.target(i));
                model.push_back(i);
            }
        }
        // During the walk: the visited target kills the next live one or adds a new target,
        // which must wait for the next walk.
        std::vector<int> visited;
        std::vector<int> expected;
        std::vector<int> arrived;
        f.entries.markDue();
        const std::vector<int> due = model;
        f.entries.walk(
            [&](Entry& e) {
                const int i = f.indexOf(e.target);
                visited.push_back(i);
                if (random() % 4 == 0) {
                    const int fresh = static_cast<int>(random() % 32);
                    if (!live(fresh)) {
                        f.entries.add(f.target(fresh));
                        model.push_back(fresh);
                        arrived.push_back(fresh);
                    }
                }
                if (random() % 4 == 0) {
                    auto next = std::find(model.begin(), model.end(), i) + 1;
                    if (next != model.end()) {
                        f.kill(*next);
                        model.erase(next);
                    }
                }
                ASSERT_EQ(f.entries.find(e.target), &e) << "round " << round;
            },
            [](Entry&) {}, [](const Entry&) {});
        for (int i : due) {
            if (std::find(arrived.begin(), arrived.end(), i) == arrived.end() &&
                std::find(visited.begin(), visited.end(), i) != visited.end()) {
                expected.push_back(i);
            }
        }
        EXPECT_EQ(visited, expected) << "round " << round;
        for (int i : arrived) {
            EXPECT_EQ(std::count(visited.begin(), visited.end(), i), 0) << "round " << round;
        }
        ASSERT_EQ(f.walk(), model) << "round " << round;
        for (int i = 0; i < 32; ++i) {
            const Entry* entry = f.entries.find(f.target(i));
            ASSERT_EQ(entry != nullptr, live(i)) << "round " << round << " target " << i;
            if (entry != nullptr) {
                EXPECT_EQ(entry->target, f.target(i));
            }
        }
    }
}

TEST(TargetEntriesTest, AnEntryAddedAfterTheFrameBeganWaitsForTheNextWalk) {
    Fixture f;
    f.entries.add(f.target(0));
    f.entries.markDue();
    f.entries.add(f.target(1));
    std::vector<int> visited;
    f.entries.walk([&](Entry& e) { visited.push_back(f.indexOf(e.target)); }, [](Entry&) {},
                   [](const Entry&) {});
    EXPECT_EQ(visited, (std::vector<int>{0}));
    EXPECT_EQ(f.walk(), (std::vector<int>{0, 1}));
}

// A walk that closes the gaps hands each dead entry it meets over to be let go of, also one that
// died during the walk; clear hands over what is left.
TEST(TargetEntriesTest, EveryEntryIsHandedOverOnceWhenTheGapsClose) {
    Fixture f;
    for (int i = 0; i < 6; ++i) {
        f.entries.add(f.target(i));
    }
    f.kill(1);
    f.kill(4);
    std::vector<int> dropped;
    const auto drop = [&](Entry& e) { dropped.push_back(f.indexOf(e.target)); };
    f.entries.markDue();
    f.entries.walk(
        [&](Entry& e) {
            if (e.target == f.target(2)) {
                f.kill(3);
            }
        },
        drop, [](const Entry&) {});
    EXPECT_EQ(dropped, (std::vector<int>{1, 3, 4}));
    dropped.clear();
    f.entries.clear(drop);
    EXPECT_EQ(dropped, (std::vector<int>{0, 2, 5}));
    EXPECT_EQ(f.entries.find(f.target(0)), nullptr);
}

}  // namespace

// Room asked for during a walk is made once the walk is over: the entry being visited stays
// where it is, and the entries keep their order and their look-ups.
TEST(TargetEntriesTest, RoomAskedForDuringAWalkLeavesTheVisitedEntryInPlace) {
    Fixture f;
    for (int i = 0; i < 8; ++i) {
        f.entries.add(f.target(i));
    }
    f.entries.markDue();
    std::vector<int> visited;
    f.entries.walk(
        [&](Entry& entry) {
            const Entry* before = &entry;
            if (f.indexOf(entry.target) == 3) {
                f.entries.reserveTwiceTheMost();
            }
            EXPECT_EQ(before, f.entries.find(entry.target));
            visited.push_back(f.indexOf(entry.target));
        },
        [](Entry&) {}, [](const Entry&) {});
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Once made, the room holds as many again without the entries moving.
    const Entry* first = f.entries.find(f.target(0));
    for (int i = 8; i < 16; ++i) {
        f.entries.add(f.target(i));
    }
    EXPECT_EQ(first, f.entries.find(f.target(0)));
    EXPECT_EQ(f.walk(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}
