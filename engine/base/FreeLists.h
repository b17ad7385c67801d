#pragma once

#include <cstddef>
#include <new>

namespace engine {

// Size-class free lists for the engine's small objects that come and go by the hundred a frame
// (nodes, actions, the runners' entries). A freed block goes back to the list of its size and the
// next object of that size takes it, so a steady game allocates nothing from the heap. Blocks are
// carved from chunks that are kept for the life of the program. Under the address sanitizer every
// block comes straight from the heap, so that the sanitizer still sees each object.
class FreeLists {
  public:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kEnabled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool kEnabled = false;
#else
    static constexpr bool kEnabled = true;
#endif
#else
    static constexpr bool kEnabled = true;
#endif

    static void* allocate(std::size_t size);
    static void release(void* block, std::size_t size) noexcept;
    // Carves now blocks for twice the most of each size that have been out at once, so that the
    // frames that follow (a level's, after its load) take no chunk from the heap.
    static void reserveTwiceTheMost();
    // Carves now blocks so that `count` more objects of `size` than are out may be taken without
    // a chunk from the heap.
    static void reserveAhead(std::size_t size, std::size_t count);
};

// Base for classes whose objects come from the free lists. Sized delete hands back the size of the
// most derived object, so subclasses of any size share the lists.
class FreeListObject {
  public:
    static void* operator new(std::size_t size) { return FreeLists::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        FreeLists::release(block, size);
    }
};

// A standard allocator over the free lists, for the containers of the per-frame paths.
template <typename T>
class FreeListAllocator {
  public:
    using value_type = T;

    FreeListAllocator() = default;
    template <typename U>
    FreeListAllocator(const FreeListAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(FreeLists::allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        FreeLists::release(block, count * sizeof(T));
    }

    template <typename U>
    bool operator==(const FreeListAllocator<U>&) const noexcept {
        return true;
    }
    template <typename U>
    bool operator!=(const FreeListAllocator<U>&) const noexcept {
        return false;
    }
};

}  // namespace engine
