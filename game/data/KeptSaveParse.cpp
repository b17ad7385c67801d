/*
 * Lends one static buffer to the first live document and marks it taken until that document is
 * destroyed. A document created meanwhile gets a heap pool.
 */
#include "KeptSaveParse.h"

#include <cstddef>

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
    // The document refers to the pool, so it goes first; the buffer is released last, when nothing
    // uses it.
    document_.reset();
    pool_.reset();
    if (holdsBuffer_) {
        s_valuesInUse = false;
    }
}
