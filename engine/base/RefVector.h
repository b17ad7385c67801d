#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A list of RefCounted objects that holds one reference per entry.
template <typename T>
class RefVector {
  public:
    using iterator = typename std::vector<T*>::iterator;
    using const_iterator = typename std::vector<T*>::const_iterator;

    RefVector() = default;
    explicit RefVector(std::size_t capacity) { _items.reserve(capacity); }
    RefVector(const RefVector& other) : _items(other._items) { retainAll(); }
    RefVector(RefVector&& other) noexcept : _items(std::move(other._items)) {}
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
        }
        return *this;
    }

    void swap(RefVector& other) noexcept { _items.swap(other._items); }
    void reserve(std::size_t capacity) { _items.reserve(capacity); }
    std::size_t capacity() const { return _items.capacity(); }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }

    T* at(std::size_t index) const { return _items.at(index); }
    T* front() const { return _items.front(); }
    T* back() const { return _items.back(); }
    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }
    const std::vector<T*>& asVector() const { return _items; }

    bool contains(const T* object) const {
        return std::find(_items.begin(), _items.end(), object) != _items.end();
    }
    // Index of the first match, or -1.
    long getIndex(const T* object) const {
        auto it = std::find(_items.begin(), _items.end(), object);
        return it == _items.end() ? -1 : static_cast<long>(it - _items.begin());
    }

    void pushBack(T* object) {
        object->retain();
        _items.push_back(object);
    }
    void pushBack(const RefVector& other) {
        for (T* object : other._items) {
            pushBack(object);
        }
    }
    void insert(std::size_t index, T* object) {
        object->retain();
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), object);
    }
    void popBack() {
        T* last = _items.back();
        _items.pop_back();
        last->release();
    }
    // Removes the first match and releases it; false when absent.
    bool eraseObject(T* object) {
        auto it = std::find(_items.begin(), _items.end(), object);
        if (it == _items.end()) {
            return false;
        }
        _items.erase(it);
        object->release();
        return true;
    }
    iterator erase(iterator position) {
        T* object = *position;
        iterator next = _items.erase(position);
        object->release();
        return next;
    }
    void erase(std::size_t index) { erase(_items.begin() + static_cast<std::ptrdiff_t>(index)); }
    void replace(std::size_t index, T* object) {
        object->retain();
        T* old = _items.at(index);
        _items[index] = object;
        old->release();
    }
    // Releases every entry; the list is already empty while the releases run. Keeps its buffer
    // unless a release refilled the list.
    void clear() {
        std::vector<T*> released;
        released.swap(_items);
        for (T* object : released) {
            object->release();
        }
        if (_items.empty()) {
            released.clear();
            _items.swap(released);
        }
    }

  private:
    void retainAll() {
        for (T* object : _items) {
            object->retain();
        }
    }

    std::vector<T*> _items;
};

}  // namespace engine
