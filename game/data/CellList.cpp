/*
 * Splits a table cell once, on construction, and then serves its pieces by position as text or
 * numbers.
 */
#include "game/data/CellList.h"

#include <memory>
#include <utility>

#include "game/data/CellNumber.h"
#include "game/data/MyUtil.h"

CellList::CellList(const std::string& text, char separator) {
    // The split result is a heap vector owned here; its strings are moved out before it is
    // deleted.
    const std::unique_ptr<std::vector<std::string>> pieces(MyUtil::splitString(text, separator));
    pieces_ = std::move(*pieces);
}

const std::string& CellList::at(size_t index) const {
    // Static, so the reference returned for an index past the end stays valid after the call.
    static const std::string kAbsent;
    return index < pieces_.size() ? pieces_[index] : kAbsent;
}

int CellList::intAt(size_t index) const {
    return CellNumber::toInt(at(index));
}

float CellList::floatAt(size_t index) const {
    return CellNumber::toFloat(at(index));
}

std::vector<int> CellList::ints() const {
    std::vector<int> values;
    values.reserve(pieces_.size());
    for (const std::string& piece : pieces_) {
        values.push_back(CellNumber::toInt(piece));
    }
    return values;
}
