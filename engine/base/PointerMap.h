#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A map from object addresses to small values (an entry's address or index), in one flat table
// (open addressing, linear probing): a look-up costs about one cache line, and inserting or
// erasing allocates nothing until the table grows. It never reads the object, so it may be asked
// about one that is gone. `kAbsent` is what a look-up of a missing key gives.
template <typename Value, Value kAbsent = Value{}>
class PointerMap {
  public:
    Value find(const void* key) const {
        if (_size == 0) {
            return kAbsent;
        }
        for (std::size_t i = home(key);; i = next(i)) {
            if (_slots[i].key == key) {
                return _slots[i].value;
            }
            if (_slots[i].key == nullptr) {
                return kAbsent;
            }
        }
    }

    void set(const void* key, Value value) {
        if ((_size + 1) * 2 > _slots.size()) {
            grow();
        }
        std::size_t i = home(key);
        while (_slots[i].key != nullptr && _slots[i].key != key) {
            i = next(i);
        }
        if (_slots[i].key == nullptr) {
            _slots[i].key = key;
            ++_size;
        }
        _slots[i].value = value;
    }

    void erase(const void* key) {
        if (_size == 0) {
            return;
        }
        std::size_t hole = home(key);
        while (_slots[hole].key != key) {
            if (_slots[hole].key == nullptr) {
                return;
            }
            hole = next(hole);
        }
        // Moves later members of the probe run back into the hole, so that no look-up stops
        // early at an empty slot.
        for (std::size_t i = next(hole); _slots[i].key != nullptr; i = next(i)) {
            const std::size_t wanted = home(_slots[i].key);
            const bool movable =
                hole <= i ? (wanted <= hole || wanted > i) : (wanted <= hole && wanted > i);
            if (movable) {
                _slots[hole] = _slots[i];
                hole = i;
            }
        }
        _slots[hole] = Slot();
        --_size;
    }

    void clear() {
        _slots.assign(_slots.size(), Slot());
        _size = 0;
    }

    // Room for `count` keys before the table next grows.
    void reserve(std::size_t count) {
        while ((count + 1) * 2 > _slots.size()) {
            grow();
        }
    }

  private:
    struct Slot {
        const void* key = nullptr;
        Value value = kAbsent;
    };

    std::size_t home(const void* key) const {
        // The address itself, past the alignment bits: objects made one after another get slots
        // one after another, so walking many of them walks the table in order. Keys are objects
        // of some size, so they never crowd the table more than its load allows.
        return static_cast<std::size_t>(reinterpret_cast<uintptr_t>(key) >> 4) &
               (_slots.size() - 1);
    }
    std::size_t next(std::size_t index) const { return (index + 1) & (_slots.size() - 1); }

    void grow() {
        std::vector<Slot> old(_slots.empty() ? 16 : _slots.size() * 2);
        // Now the new, empty table is in place and old holds the entries.
        old.swap(_slots);
        _size = 0;
        for (const Slot& slot : old) {
            if (slot.key != nullptr) {
                set(slot.key, slot.value);
            }
        }
    }

    std::vector<Slot> _slots;
    std::size_t _size = 0;
};

}  // namespace engine
