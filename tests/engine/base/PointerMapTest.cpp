#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

#include "engine/base/PointerMap.h"

namespace {

using engine::PointerMap;

// The map never reads its keys, so made-up addresses serve; many share a home slot, which is
// where erasing has to shift later entries back.
const void* address(uintptr_t value) {
    return reinterpret_cast<const void*>(value);
}

constexpr uintptr_t kBase = 0x10000 + 16 * 60;

TEST(PointerMapTest, AgreesWithAPlainMapThroughInsertsAndErasesInAnyOrder) {
    PointerMap<int*> map;
    std::map<const void*, int*> model;
    int values[64];
    std::mt19937 random(7);
    for (int round = 0; round < 800; ++round) {
        // Keys 16 x 64 bytes apart collide in a small table; the offset puts some homes at its
        // end, so that runs wrap around.
        const uintptr_t key = kBase + 16 * (random() % 48) * 64 + 16 * (random() % 3);
        int* value = &values[random() % 64];
        if (random() % 3 == 0) {
            map.erase(address(key));
            model.erase(address(key));
        } else {
            map.set(address(key), value);
            model[address(key)] = value;
        }
        for (uintptr_t probe = kBase; probe < kBase + 16 * 48 * 64 + 48; probe += 16) {
            auto it = model.find(address(probe));
            ASSERT_EQ(map.find(address(probe)), it == model.end() ? nullptr : it->second)
                << "round " << round;
        }
    }
    map.clear();
    EXPECT_EQ(map.find(model.empty() ? address(16) : model.begin()->first), nullptr);
}

}  // namespace
