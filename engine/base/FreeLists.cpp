#include "engine/base/FreeLists.h"

namespace engine {

namespace {

// Blocks are multiples of the heap's own alignment; larger requests go to the heap.
constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kLargestPooled = 1024;
constexpr std::size_t kClasses = kLargestPooled / kGranule;
constexpr std::size_t kChunkBytes = 16 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Constant-initialised, so that objects made or freed during static initialisation or at exit
// find the lists in place. Per class: the blocks carved, out now, and the most out at once.
FreeBlock* s_free[kClasses] = {};
std::size_t s_carved[kClasses] = {};
std::size_t s_out[kClasses] = {};
std::size_t s_most[kClasses] = {};

std::size_t classOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kGranule;
}

// Carves a fresh chunk into blocks of one class, all put on its list.
void carve(std::size_t sizeClass) {
    const std::size_t blockBytes = (sizeClass + 1) * kGranule;
    const std::size_t count = kChunkBytes / blockBytes > 0 ? kChunkBytes / blockBytes : 1;
    const std::size_t chunkBytes = blockBytes * count;
    auto* chunk = static_cast<unsigned char*>(::operator new(chunkBytes));
    // Pushed from the end, so that the blocks go out in address order.
    for (std::size_t i = count; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockBytes);
        block->next = s_free[sizeClass];
        s_free[sizeClass] = block;
    }
    s_carved[sizeClass] += count;
}

}  // namespace

void* FreeLists::allocate(std::size_t size) {
    if (!kEnabled || size > kLargestPooled) {
        return ::operator new(size);
    }
    const std::size_t sizeClass = classOf(size);
    if (s_free[sizeClass] == nullptr) {
        carve(sizeClass);
    }
    FreeBlock* block = s_free[sizeClass];
    s_free[sizeClass] = block->next;
    ++s_out[sizeClass];
    s_most[sizeClass] = s_most[sizeClass] > s_out[sizeClass] ? s_most[sizeClass] : s_out[sizeClass];
    return block;
}

void FreeLists::release(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (!kEnabled || size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    const std::size_t sizeClass = classOf(size);
    freed->next = s_free[sizeClass];
    s_free[sizeClass] = freed;
    s_out[sizeClass] -= s_out[sizeClass] > 0 ? 1 : 0;
}

void FreeLists::reserveTwiceTheMost() {
    if (!kEnabled) {
        return;
    }
    for (std::size_t sizeClass = 0; sizeClass < kClasses; ++sizeClass) {
        while (s_carved[sizeClass] < 2 * s_most[sizeClass]) {
            carve(sizeClass);
        }
    }
}

void FreeLists::reserveAhead(std::size_t size, std::size_t count) {
    if (!kEnabled || size > kLargestPooled) {
        return;
    }
    const std::size_t sizeClass = classOf(size);
    while (s_carved[sizeClass] < s_out[sizeClass] + count) {
        carve(sizeClass);
    }
}

}  // namespace engine
