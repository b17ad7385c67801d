#pragma once

// Counts every heap allocation of the benchmark's threads: C's allocation functions are replaced
// by ones that count and then use the C library's own, and the global allocation functions of C++
// go through them. Include it in the one source of a benchmark. Under the address sanitizer, whose
// allocator must see every block, only the C++ allocation functions are counted.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace counting_allocator {

// Each thread counts its own: the frames run on the main thread, and what another thread takes
// (the save store's writer) is off the frame's path.
inline thread_local std::atomic<unsigned long long> allocations{0};

inline void count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}

#if defined(__SANITIZE_ADDRESS__)
inline void* take(std::size_t size) {
    count();
    return std::malloc(size == 0 ? 1 : size);
}
inline void* takeAligned(std::size_t alignment, std::size_t size) {
    count();
    return std::aligned_alloc(alignment, size);
}
#else
inline void* take(std::size_t size) {
    return std::malloc(size == 0 ? 1 : size);
}
inline void* takeAligned(std::size_t alignment, std::size_t size) {
    return std::aligned_alloc(alignment, size);
}
#endif

inline void* allocate(std::size_t size) {
    if (void* memory = take(size)) {
        return memory;
    }
    throw std::bad_alloc();
}

inline void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    const auto bytes = static_cast<std::size_t>(alignment);
    if (void* memory = takeAligned(bytes, (size + bytes - 1) / bytes * bytes)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace counting_allocator

#if !defined(__SANITIZE_ADDRESS__)
// The C library's own allocator, under the names it exports for this.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);

void* malloc(std::size_t size) noexcept {
    counting_allocator::count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    counting_allocator::count();
    return __libc_calloc(count, size);
}
// A reallocation takes a new block as often as not.
void* realloc(void* memory, std::size_t size) noexcept {
    counting_allocator::count();
    return __libc_realloc(memory, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    counting_allocator::count();
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    counting_allocator::count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** memory, std::size_t alignment, std::size_t size) noexcept {
    counting_allocator::count();
    *memory = __libc_memalign(alignment, size);
    return *memory != nullptr ? 0 : 12;  // ENOMEM
}
void free(void* memory) noexcept {
    __libc_free(memory);
}
}
#endif

void* operator new(std::size_t size) {
    return counting_allocator::allocate(size);
}
void* operator new[](std::size_t size) {
    return counting_allocator::allocate(size);
}
// The standard library's temporary buffers ask for memory without exceptions.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counting_allocator::take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return counting_allocator::take(size);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
// Over-aligned types (a cache line a record) come here.
void* operator new(std::size_t size, std::align_val_t alignment) {
    return counting_allocator::allocateAligned(size, alignment);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
