#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

// A list of RefCounted objects that holds one reference per entry. Erasing near either end is
// cheap: the entries before the erased one move up, or those after it move down, whichever are
// fewer, so a list emptied from the front costs constant time per entry.
template <typename T, typename Allocator = std::allocator<T*>>
class RefVector {
    using Storage = std::vector<T*, Allocator>;

  public:
    using iterator = typename Storage::iterator;
    using const_iterator = typename Storage::const_iterator;

    RefVector() = default;
    explicit RefVector(std::size_t capacity) { _items.reserve(capacity); }
    RefVector(const RefVector& other) : _items(other.begin(), other.end()) { retainAll(); }
    RefVector(RefVector&& other) noexcept
        : _items(std::move(other._items)), _front(std::exchange(other._front, 0)) {}
    ~RefVector() { clear(); }

    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            _items = std::move(other._items);
            _front = std::exchange(other._front, 0);
        }
        return *this;
    }

    void swap(RefVector& other) noexcept {
        _items.swap(other._items);
        std::swap(_front, other._front);
    }
    void reserve(std::size_t capacity) { _items.reserve(_front + capacity); }
    std::size_t capacity() const { return _items.capacity() - _front; }
    std::size_t size() const { return _items.size() - _front; }
    bool empty() const { return size() == 0; }

    T* at(std::size_t index) const {
        if (index >= size()) {
            throw std::out_of_range("RefVector::at");
        }
        return _items[_front + index];
    }
    // The entries in order, contiguous, for the makers that take a pointer and a count.
    T* const* data() const { return _items.data() + _front; }
    T* front() const { return _items[_front]; }
    T* back() const { return _items.back(); }
    iterator begin() { return _items.begin() + offset(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin() + offset(); }
    const_iterator end() const { return _items.end(); }

    bool contains(const T* object) const { return std::find(begin(), end(), object) != end(); }
    // Index of the first match, or -1.
    long getIndex(const T* object) const {
        auto it = std::find(begin(), end(), object);
        return it == end() ? -1 : static_cast<long>(it - begin());
    }

    void pushBack(T* object) {
        object->retain();
        _items.push_back(object);
    }
    void pushBack(const RefVector& other) {
        for (T* object : other) {
            pushBack(object);
        }
    }
    void insert(std::size_t index, T* object) {
        object->retain();
        _items.insert(_items.begin() + offset() + static_cast<std::ptrdiff_t>(index), object);
    }
    void popBack() {
        T* last = _items.back();
        _items.pop_back();
        settle();
        last->release();
    }
    // Removes the first match and releases it; false when absent.
    bool eraseObject(T* object) {
        auto it = std::find(begin(), end(), object);
        if (it == end()) {
            return false;
        }
        erase(it);
        return true;
    }
    iterator erase(iterator position) {
        const std::size_t index = static_cast<std::size_t>(position - begin());
        erase(index);
        return begin() + static_cast<std::ptrdiff_t>(index);
    }
    void erase(std::size_t index) {
        T* object = at(index);
        if (index < size() / 2) {
            auto first = begin();
            auto position = first + static_cast<std::ptrdiff_t>(index);
            std::move_backward(first, position, position + 1);
            ++_front;
        } else {
            _items.erase(begin() + static_cast<std::ptrdiff_t>(index));
        }
        settle();
        object->release();
    }
    void replace(std::size_t index, T* object) {
        object->retain();
        T* old = at(index);
        _items[_front + index] = object;
        old->release();
    }
    // Releases every entry; the list is already empty while the releases run. Keeps its buffer
    // unless a release refilled the list.
    void clear() {
        Storage released;
        released.swap(_items);
        const std::size_t front = std::exchange(_front, 0);
        for (auto it = released.begin() + static_cast<std::ptrdiff_t>(front); it != released.end();
             ++it) {
            (*it)->release();
        }
        if (_items.empty()) {
            released.clear();
            _items.swap(released);
        }
    }

  private:
    std::ptrdiff_t offset() const { return static_cast<std::ptrdiff_t>(_front); }

    // Gives back the room left by erasing from the front once it outgrows the live entries, so
    // that the moves it costs add up to a constant per erase.
    void settle() {
        if (_front == _items.size()) {
            _items.clear();
            _front = 0;
        } else if (_front > 8 && _front > size()) {
            _items.erase(_items.begin(), _items.begin() + offset());
            _front = 0;
        }
    }
    void retainAll() {
        for (T* object : _items) {
            object->retain();
        }
    }

    Storage _items;
    // Entries before this index were erased and are no longer held.
    std::size_t _front = 0;
};

}  // namespace engine
