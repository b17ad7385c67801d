#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "engine/base/FreeLists.h"

namespace engine {

// A vector of plain values that keeps its first InlineCount elements inside itself, so that the
// common short list costs no block of its own and no extra cache miss; a longer list moves to a
// block from the free lists. Growing moves the elements: hold indexes across a push_back, not
// pointers.
template <typename T, std::size_t InlineCount>
class SmallVector {
    static_assert(std::is_trivially_copyable_v<T>, "elements are moved with memcpy");
    static_assert(InlineCount > 0, "keeps at least one element inline");

  public:
    SmallVector() = default;
    ~SmallVector() { releaseBlock(); }
    SmallVector(const SmallVector&) = delete;
    SmallVector& operator=(const SmallVector&) = delete;

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    T* begin() { return data(); }
    T* end() { return data() + _size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + _size; }
    T& operator[](std::size_t index) { return data()[index]; }
    const T& operator[](std::size_t index) const { return data()[index]; }

    void push_back(const T& value) {
        if (_size == _capacity) {
            grow();
        }
        data()[_size++] = value;
    }

    // Drops [first, end()): the tail that std::remove_if leaves.
    void eraseFrom(T* first) { _size = static_cast<unsigned int>(first - data()); }

  private:
    T* data() { return _block != nullptr ? _block : reinterpret_cast<T*>(_inline); }
    const T* data() const {
        return _block != nullptr ? _block : reinterpret_cast<const T*>(_inline);
    }

    void grow() {
        const unsigned int capacity = _capacity * 2;
        auto* block = static_cast<T*>(FreeLists::allocate(capacity * sizeof(T)));
        std::memcpy(static_cast<void*>(block), static_cast<const void*>(data()), _size * sizeof(T));
        releaseBlock();
        _block = block;
        _capacity = capacity;
    }

    void releaseBlock() {
        if (_block != nullptr) {
            FreeLists::release(_block, _capacity * sizeof(T));
            _block = nullptr;
        }
    }

    alignas(T) unsigned char _inline[InlineCount * sizeof(T)];
    T* _block = nullptr;
    unsigned int _size = 0;
    unsigned int _capacity = InlineCount;
};

}  // namespace engine
