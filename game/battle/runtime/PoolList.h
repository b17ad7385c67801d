#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/RefVector.h"

// The pool lists that hold a node, one bit per list, so that asking whether a node is listed
// costs no search however long the list is.
class PoolMember {
  public:
    bool listedIn(std::uint64_t bits) const { return (lists & bits) != 0; }

  private:
    template <typename T>
    friend class PoolList;

    std::uint64_t lists = 0;
};

// One of the battle's pool and live lists: a node is in it at most once, and knows it. Its
// entries are `PoolMember`s; each list of the same kind of node has a bit of its own, given at
// construction (lists that a node can never be in together may share one).
template <typename T>
class PoolList {
  public:
    using const_iterator = typename engine::RefVector<T>::const_iterator;

    explicit PoolList(unsigned bitIndex) : bit(std::uint64_t{1} << bitIndex) {}
    PoolList(const PoolList&) = delete;
    PoolList& operator=(const PoolList&) = delete;
    ~PoolList() { clear(); }

    // Reads the node's marks: the caller holds the node (a pointer that may dangle is compared
    // with the entries instead, as `Global::isEnemyLive` does).
    bool contains(const T* node) const { return node != nullptr && node->listedIn(bit); }
    // Appends the node unless it is listed already.
    void pushBack(T* node) {
        if (contains(node)) {
            return;
        }
        node->lists |= bit;
        items.pushBack(node);
    }
    // Answers whether the node was listed.
    bool eraseObject(T* node) {
        if (!contains(node)) {
            return false;
        }
        node->lists &= ~bit;
        items.eraseObject(node);
        return true;
    }
    void erase(std::size_t index) {
        items.at(index)->lists &= ~bit;
        items.erase(index);
    }
    void clear() {
        for (T* node : items) {
            node->lists &= ~bit;
        }
        items.clear();
    }

    std::size_t size() const { return items.size(); }
    void reserve(std::size_t capacity) { items.reserve(capacity); }
    bool empty() const { return items.empty(); }
    T* at(std::size_t index) const { return items.at(index); }
    T* front() const { return items.front(); }
    T* back() const { return items.back(); }
    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }

    // The entries as a plain list, for copies and for readers of any list.
    operator const engine::RefVector<T>&() const { return items; }

  private:
    std::uint64_t bit;
    engine::RefVector<T> items;
};
