#include "game/data/KeptSaveFiles.h"

#include <cstddef>
#include <cstdio>

#include "game/data/MyUtil.h"

namespace {

// Eight achievement rows or five skill rows take about 2 KB of values. The stack holds the
// document's open values and the reader's states as the parse goes down.
constexpr std::size_t kValueBytes = 8 * 1024;
constexpr std::size_t kStackBytes = 4 * 1024;

alignas(std::max_align_t) char s_values[kValueBytes];
alignas(std::max_align_t) char s_stack[kStackBytes];
bool s_buffersInUse = false;

}  // namespace

KeptSaveParse::KeptSaveParse() {
    if (!s_buffersInUse) {
        s_buffersInUse = holdsBuffers_ = true;
        values_.emplace(s_values, sizeof s_values, kValueBytes, &heap_);
        stack_.emplace(s_stack, sizeof s_stack, kStackBytes, &heap_);
    } else {
        values_.emplace(kValueBytes, &heap_);
        stack_.emplace(kStackBytes, &heap_);
    }
    document_.emplace(&*values_, kStackBytes / 4, &*stack_);
}

KeptSaveParse::~KeptSaveParse() {
    document_.reset();
    stack_.reset();
    values_.reset();
    if (holdsBuffers_) {
        s_buffersInUse = false;
    }
}

namespace kept_save {

std::string& rowsText() {
    static std::string text;
    return text;
}

void appendRow(std::string& text, const RowKeys& keys, const RowNumbers& numbers, bool first) {
    char row[160];
    std::snprintf(row, sizeof row, "%s{\"%s\":%d,\"%s\":%d,\"%s\":%d,\"%s\":%d}", first ? "" : ",",
                  keys[0], numbers[0], keys[1], numbers[1], keys[2], numbers[2], keys[3],
                  numbers[3]);
    text += row;
}

void writeRowsText(const std::string& name) {
    MyUtil::writeSaveText(name, rowsText());
}

}  // namespace kept_save
