#include "engine/resources/SaveBatch.h"

#include <utility>

namespace engine {

void SaveBatch::put(const std::string& path, const std::string& bytes) {
    for (std::size_t index = 0; index < live_; ++index) {
        if (entries_[index].path == path) {
            keep(entries_[index].bytes, bytes);
            return;
        }
    }
    // The cleared entry of the same path: its storage fits that file's bytes. A path never put
    // before gets an entry of its own, so that no file takes over another's storage.
    std::size_t index = live_;
    while (index < entries_.size() && entries_[index].path != path) {
        ++index;
    }
    if (index == entries_.size()) {
        entries_.emplace_back();
        entries_.back().path.assign(path);
    }
    std::swap(entries_[index], entries_[live_]);
    keep(entries_[live_++].bytes, bytes);
}

void SaveBatch::keep(std::string& kept, const std::string& bytes) {
    // Room to spare: a file that grows by a few bytes (a longer number) takes no memory again.
    if (kept.capacity() < bytes.size()) {
        kept.reserve(bytes.size() * 2);
    }
    kept.assign(bytes);
}

const std::string* SaveBatch::find(const std::string& path) const {
    for (std::size_t index = 0; index < live_; ++index) {
        if (entries_[index].path == path) {
            return &entries_[index].bytes;
        }
    }
    return nullptr;
}

std::size_t SaveBatch::storage() const {
    std::size_t bytes = 0;
    for (const Entry& entry : entries_) {
        bytes += entry.path.size() + entry.bytes.capacity();
    }
    return bytes;
}

void SaveBatch::overlay(const SaveBatch& newer) {
    for (std::size_t index = 0; index < newer.live_; ++index) {
        put(newer.entries_[index].path, newer.entries_[index].bytes);
    }
}

}  // namespace engine
