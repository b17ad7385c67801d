#include "engine/resources/SaveBatch.h"

namespace engine {

void SaveBatch::put(const std::string& path, const std::string& bytes) {
    for (std::size_t index = 0; index < live_; ++index) {
        if (entries_[index].path == path) {
            entries_[index].bytes.assign(bytes);
            return;
        }
    }
    if (live_ == entries_.size()) {
        entries_.emplace_back();
    }
    Entry& entry = entries_[live_++];
    entry.path.assign(path);
    entry.bytes.assign(bytes);
}

const std::string* SaveBatch::find(const std::string& path) const {
    for (std::size_t index = 0; index < live_; ++index) {
        if (entries_[index].path == path) {
            return &entries_[index].bytes;
        }
    }
    return nullptr;
}

void SaveBatch::overlay(const SaveBatch& newer) {
    for (std::size_t index = 0; index < newer.live_; ++index) {
        put(newer.entries_[index].path, newer.entries_[index].bytes);
    }
}

}  // namespace engine
