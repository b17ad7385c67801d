/*
 * Keeps one list of failed asset lookups in the order they were recorded, repeats included, and
 * passes each new entry to the strict handler when one is installed.
 */
#include "engine/resources/MissingAssets.h"

#include <algorithm>

#include "engine/base/ResetRegistry.h"

namespace engine {

namespace {
MissingAssets* s_instance = nullptr;
}

MissingAssets* MissingAssets::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new MissingAssets();
        ResetRegistry::add([] {
            MissingAssets* record = s_instance;
            // The pointer is emptied before the delete, so the next getInstance builds a new
            // record and registers its own reset again.
            s_instance = nullptr;
            delete record;
        });
    }
    return s_instance;
}

void MissingAssets::record(const std::string& name, const std::string& asker) {
    const MissingAsset entry{name, asker};
    entries_.push_back(entry);
    if (strictHandler_) {
        // Copies: the handler may clear the record or replace itself.
        Handler handler = strictHandler_;
        handler(entry);
    }
}

bool MissingAssets::contains(const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&name](const MissingAsset& entry) { return entry.name == name; });
}

}  // namespace engine
