#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Files' new bytes by path, in the order they were first put. Clearing keeps every entry's
// storage for the next use: a battle saves the profile once a second, and its commits must not
// take memory each time.
class SaveBatch {
  public:
    struct Entry {
        std::string path;
        std::string bytes;
    };

    bool empty() const { return live_ == 0; }
    std::size_t size() const { return live_; }
    const Entry& operator[](std::size_t index) const { return entries_[index]; }

    // A second put of the same path replaces its bytes.
    void put(const std::string& path, const std::string& bytes);
    // Null when the path is not in the batch.
    const std::string* find(const std::string& path) const;
    // Puts every entry of a batch made after this one.
    void overlay(const SaveBatch& newer);
    void clear() { live_ = 0; }

  private:
    std::vector<Entry> entries_;
    std::size_t live_ = 0;
};

}  // namespace engine
