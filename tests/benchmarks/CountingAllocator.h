#pragma once

// Counts every heap allocation of the benchmark's process: the global allocation functions are
// replaced by ones that count and then use malloc. Include it in the one source of a benchmark.

#include <atomic>
#include <cstdlib>
#include <new>

namespace counting_allocator {

inline std::atomic<unsigned long long> allocations{0};

inline void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace counting_allocator

void* operator new(std::size_t size) {
    return counting_allocator::allocate(size);
}
void* operator new[](std::size_t size) {
    return counting_allocator::allocate(size);
}
// The standard library's temporary buffers ask for memory without exceptions.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    counting_allocator::allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
// Over-aligned types (a cache line a record) come here.
void* operator new(std::size_t size, std::align_val_t alignment) {
    counting_allocator::allocations.fetch_add(1, std::memory_order_relaxed);
    const auto bytes = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(bytes, (size + bytes - 1) / bytes * bytes)) {
        return memory;
    }
    throw std::bad_alloc();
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
