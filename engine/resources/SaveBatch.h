#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Files' new bytes by path. Clearing keeps every entry's storage, by path, for the next use: a
// battle saves the profile once a second, and its commits must not take memory each time.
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
    // The bytes every file the batch has held could take at once, live or cleared.
    std::size_t storage() const;
    // Copies the bytes over the kept ones, with room to spare when they do not fit.
    static void keep(std::string& kept, const std::string& bytes);

  private:
    std::vector<Entry> entries_;
    std::size_t live_ = 0;
};

}  // namespace engine
