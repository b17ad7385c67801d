#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/data/MyUtilFiles.h"
#include "rapidjson/document.h"

// A document for the small save files that a battle reads and rewrites as it goes (the counters
// of achievements, the uses of skills): its values and its parse stack go to buffers kept for the
// program's life, so a parse asks the heap for nothing. While one is alive, a second one takes
// both from the heap.
class KeptSaveParse {
  public:
    KeptSaveParse();
    ~KeptSaveParse();
    KeptSaveParse(const KeptSaveParse&) = delete;
    KeptSaveParse& operator=(const KeptSaveParse&) = delete;

    KeptDocument& document() { return *document_; }

  private:
    bool holdsBuffers_ = false;
    rapidjson::CrtAllocator heap_;
    std::optional<rapidjson::MemoryPoolAllocator<>> values_;
    std::optional<rapidjson::MemoryPoolAllocator<>> stack_;
    std::optional<KeptDocument> document_;
};

namespace kept_save {

using RowKeys = std::array<const char*, 4>;
using RowNumbers = std::array<int, 4>;

// The text kept for the program's life that the rows are written into.
std::string& rowsText();
void appendRow(std::string& text, const RowKeys& keys, const RowNumbers& numbers, bool first);
void writeRowsText(const std::string& name);

// Rewrites the save file `name` as a JSON array with one object a row, the keys with the whole
// numbers that `numbersOf` gives for the row, from the kept text.
template <typename Row, typename NumbersOf>
void writeRows(const std::string& name, const RowKeys& keys, const std::vector<Row>& rows,
               NumbersOf numbersOf) {
    std::string& text = rowsText();
    text.assign("[");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        appendRow(text, keys, numbersOf(rows[i]), i == 0);
    }
    text += ']';
    writeRowsText(name);
}

}  // namespace kept_save
