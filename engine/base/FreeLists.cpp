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
// find the lists in place.
FreeBlock* s_free[kClasses] = {};

std::size_t classOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kGranule;
}

// Carves a fresh chunk into blocks of one class and returns the first.
void* refill(std::size_t sizeClass) {
    const std::size_t blockBytes = (sizeClass + 1) * kGranule;
    const std::size_t count = kChunkBytes / blockBytes > 0 ? kChunkBytes / blockBytes : 1;
    const std::size_t chunkBytes = blockBytes * count;
    auto* chunk = static_cast<unsigned char*>(::operator new(chunkBytes));
    // Pushed from the end, so that the blocks go out in address order.
    for (std::size_t i = count - 1; i > 0; --i) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockBytes);
        block->next = s_free[sizeClass];
        s_free[sizeClass] = block;
    }
    return chunk;
}

}  // namespace

void* FreeLists::allocate(std::size_t size) {
    if (!kEnabled || size > kLargestPooled) {
        return ::operator new(size);
    }
    const std::size_t sizeClass = classOf(size);
    FreeBlock* block = s_free[sizeClass];
    if (block == nullptr) {
        return refill(sizeClass);
    }
    s_free[sizeClass] = block->next;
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
}

}  // namespace engine
