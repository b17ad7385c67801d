/*
 * Checks that freed blocks are reused by size, through objects derived from RefCounted, and that
 * blocks taken straight from FreeLists are aligned and do not overlap.
 */
#include <gtest/gtest.h>

#include "engine/base/FreeLists.h"
#include "engine/base/RefCounted.h"

namespace {

class Small : public engine::RefCounted {
    char _payload[40] = {};
};

class Large : public engine::RefCounted {
    char _payload[200] = {};
};

TEST(FreeListsTest, TheNextObjectOfASizeTakesTheBlockTheLastOneLeft) {
    if (!engine::FreeLists::kEnabled) {
        GTEST_SKIP() << "free lists are off under the address sanitizer";
    }
    auto* first = new Large();
    // The address is kept as a plain pointer because the release on the next line destroys the
    // object.
    void* block = first;
    first->release();
    // A smaller object made in between must not take the freed block, which is left for the next
    // Large.
    auto* small = new Small();
    auto* second = new Large();
    EXPECT_EQ(static_cast<void*>(second), block);
    EXPECT_NE(static_cast<void*>(small), block);
    second->release();
    small->release();
}

TEST(FreeListsTest, BlocksOfEverySizeHoldTheirObjectsApart) {
    // Sizes across the pooled classes and past them; each block must hold its whole object.
    for (std::size_t size : {1u, 16u, 17u, 100u, 1024u, 1025u, 5000u}) {
        auto* a = static_cast<unsigned char*>(engine::FreeLists::allocate(size));
        auto* b = static_cast<unsigned char*>(engine::FreeLists::allocate(size));
        for (std::size_t i = 0; i < size; ++i) {
            a[i] = 0xaa;
            // If both pointers shared a block, this write would replace the 0xaa checked below.
            b[i] = 0x55;
        }
        EXPECT_EQ(a[size - 1], 0xaa) << size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % alignof(std::max_align_t), 0u) << size;
        engine::FreeLists::release(a, size);
        engine::FreeLists::release(b, size);
    }
}

}  // namespace
