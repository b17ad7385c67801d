#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/PointerMap.h"

namespace engine {

// The runners' per-target entries, by value and in the order the targets arrived, found by
// target in O(1). The frame's walk reads them one after another; once a quarter of them are dead
// it also closes the gaps in the same pass, while they are in cache (moving an entry costs a
// table update, so a few dead ones wait). An Entry is trivially copyable and has `target` (the
// object it belongs to) and `dead` (set once it may go; the owner calls forget at that time).
//
// While a walk runs nothing is appended to the walked entries, so references into them hold
// through the call-backs it makes: entries added meanwhile wait among the arrivals, and join
// after the walk. Entries added since markDue wait for the next walk.
template <typename Entry>
class TargetEntries {
  public:
    Entry* find(const void* target) {
        const Index index = _byTarget.find(target);
        if (index == kNoEntry) {
            return nullptr;
        }
        return (index & kArrival) != 0 ? &_arrivals[index & ~kArrival] : &_entries[index];
    }
    const Entry* find(const void* target) const {
        return const_cast<TargetEntries*>(this)->find(target);
    }

    // A fresh entry for a target that has none. Its address holds until the next add.
    Entry& add(void* target) {
        std::vector<Entry>& entries = _walking ? _arrivals : _entries;
        const auto index = static_cast<Index>(entries.size());
        entries.emplace_back();
        _byTarget.set(target, _walking ? (index | kArrival) : index);
        Entry& entry = entries.back();
        entry.target = static_cast<decltype(entry.target)>(target);
        _most = std::max(_most, _entries.size() + _arrivals.size());
        return entry;
    }

    // Room for twice the most entries the table has held, so that the frames that follow (a
    // level's, after its load) do not grow it. Asked for during a walk, whose call-backs hold
    // references into the entries, it is made once the walk is over.
    void reserveTwiceTheMost() { reserveFor(2 * _most); }

    // Room for `more` targets besides those there now, twice over as above, so that a screen
    // whose objects have not come yet (a preview's shots) does not grow the table when they do.
    void reserveAhead(std::size_t more) {
        reserveFor(2 * (_entries.size() + _arrivals.size() + more));
    }

    // The entry is dead: the target may get a new one, at the end of the order.
    void forget(const void* target) {
        _byTarget.erase(target);
        ++_deadCount;
    }

    // The entries there now are due in the next walk; those added later wait for the one after.
    void markDue() { _due = _entries.size(); }

    bool walking() const { return _walking; }

    // Calls visit(entry) for each due live entry, in order, and drop(entry) for each dead one it
    // meets: drop lets go of what the entry owns, and may see the same entry again in a later
    // walk. fetchAhead(entry) is handed an entry a few steps ahead, to prefetch what its visit
    // will touch.
    template <typename Visit, typename Drop, typename FetchAhead>
    void walk(Visit visit, Drop drop, FetchAhead fetchAhead) {
        _walking = true;
        if (_deadCount * kCompactionShare < _entries.size()) {
            const std::size_t due = std::min(_due, _entries.size());
            for (std::size_t i = 0; i < due; ++i) {
                if (i + kAhead < due) {
                    fetchAhead(static_cast<const Entry&>(_entries[i + kAhead]));
                }
                if (_entries[i].dead) {
                    drop(_entries[i]);
                } else {
                    visit(_entries[i]);
                }
            }
            _due = due;
            admitArrivals(drop);
            return;
        }
        const std::size_t due = std::min(_due, _entries.size());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < due; ++i) {
            if (i + kAhead < due) {
                fetchAhead(static_cast<const Entry&>(_entries[i + kAhead]));
            }
            if (_entries[i].dead) {
                drop(_entries[i]);
                continue;
            }
            keep(i, kept);
            visit(_entries[kept++]);
        }
        const std::size_t keptDue = kept;
        for (std::size_t i = due; i < _entries.size(); ++i) {
            if (_entries[i].dead) {
                drop(_entries[i]);
                continue;
            }
            keep(i, kept++);
        }
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(kept), _entries.end());
        _deadCount = 0;
        _due = keptDue;
        admitArrivals(drop);
    }

    // Every live entry, the arrivals included.
    template <typename Visit>
    void forEachLive(Visit visit) {
        for (std::vector<Entry>* entries : {&_entries, &_arrivals}) {
            for (std::size_t i = 0; i < entries->size(); ++i) {
                if (!(*entries)[i].dead) {
                    visit((*entries)[i]);
                }
            }
        }
    }

    // Empties the table and hands every entry, dead or alive, to `drop`.
    template <typename Drop>
    void clear(Drop drop) {
        std::vector<Entry> entries;
        entries.swap(_entries);
        entries.insert(entries.end(), _arrivals.begin(), _arrivals.end());
        _arrivals.clear();
        _byTarget.clear();
        _due = 0;
        _deadCount = 0;
        for (Entry& entry : entries) {
            drop(entry);
        }
    }

  private:
    void reserveFor(std::size_t count) {
        _reserveTo = std::max(_reserveTo, count);
        if (!_walking) {
            reserveDue();
        }
    }

    void reserveDue() {
        if (_reserveTo == 0) {
            return;
        }
        _entries.reserve(_reserveTo);
        _arrivals.reserve(_reserveTo);
        _byTarget.reserve(_reserveTo);
        _reserveTo = 0;
    }

    template <typename Drop>
    void admitArrivals(Drop drop) {
        _walking = false;
        reserveDue();
        for (Entry& arrival : _arrivals) {
            if (arrival.dead) {
                drop(arrival);
                _deadCount -= std::min<std::size_t>(_deadCount, 1);
                continue;
            }
            _byTarget.set(arrival.target, static_cast<Index>(_entries.size()));
            _entries.push_back(arrival);
        }
        _arrivals.clear();
    }

    // An index into the entries, or with kArrival set, into the arrivals.
    using Index = uint32_t;
    static constexpr Index kNoEntry = 0xffffffffu;
    static constexpr Index kArrival = 0x80000000u;
    // How far ahead the walk fetches what its visits will touch.
    static constexpr std::size_t kAhead = 8;
    // The walk closes the gaps once one entry in this many is dead.
    static constexpr std::size_t kCompactionShare = 4;

    void keep(std::size_t from, std::size_t to) {
        if (from == to) {
            return;
        }
        _entries[to] = _entries[from];
        _byTarget.set(_entries[to].target, static_cast<Index>(to));
        // The copy left behind is skipped by whatever walks every entry meanwhile.
        _entries[from].dead = true;
    }

    std::vector<Entry> _entries;
    std::vector<Entry> _arrivals;
    std::size_t _due = 0;
    std::size_t _deadCount = 0;
    std::size_t _most = 0;
    // The room asked for during a walk, made once it is over; 0 when none is due.
    std::size_t _reserveTo = 0;
    bool _walking = false;
    PointerMap<Index, kNoEntry> _byTarget;
};

}  // namespace engine
