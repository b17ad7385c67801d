#pragma once

#include <optional>

#include "rapidjson/document.h"

// A document for the small save files that a battle reads and rewrites as it goes (the counters
// of achievements, the uses of skills): its values go to a buffer kept for the program's life, so
// a parse asks the heap for nothing but rapidjson's own stack. While one is alive, a second one
// takes its values from the heap.
class KeptSaveParse {
  public:
    KeptSaveParse();
    ~KeptSaveParse();
    KeptSaveParse(const KeptSaveParse&) = delete;
    KeptSaveParse& operator=(const KeptSaveParse&) = delete;

    rapidjson::Document& document() { return *document_; }

  private:
    bool holdsBuffer_ = false;
    rapidjson::CrtAllocator heap_;
    std::optional<rapidjson::MemoryPoolAllocator<>> pool_;
    std::optional<rapidjson::Document> document_;
};
