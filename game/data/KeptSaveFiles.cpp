#include "KeptSaveFiles.h"

#include <cstddef>
#include <cstdio>

#include "MyUtil.h"

namespace {

// Eight achievement rows or five skill rows take about 2 KB of values.
constexpr std::size_t kValueBytes = 8 * 1024;
constexpr std::size_t kStackBytes = 1024;

alignas(std::max_align_t) char s_values[kValueBytes];
bool s_valuesInUse = false;

}  // namespace

KeptSaveParse::KeptSaveParse() {
    if (!s_valuesInUse) {
        s_valuesInUse = holdsBuffer_ = true;
        pool_.emplace(s_values, sizeof s_values, kValueBytes, &heap_);
    } else {
        pool_.emplace(kValueBytes, &heap_);
    }
    document_.emplace(&*pool_, kStackBytes, &heap_);
}

KeptSaveParse::~KeptSaveParse() {
    document_.reset();
    pool_.reset();
    if (holdsBuffer_) {
        s_valuesInUse = false;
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
