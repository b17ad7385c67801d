#pragma once

#include <functional>
#include <string>

namespace engine {

// Files that must survive a kill or a full disk in the middle of a write: each holds either its
// old bytes or its new ones, and a damaged one is kept aside before anything replaces it.
class DurableFile {
  public:
    // How many damaged copies of one file are kept: "<path>.bad", then "<path>.bad.1" and on.
    static constexpr int kDamagedCopies = 5;
    static constexpr const char* kTemporarySuffix = ".tmp";

    // Hears of every replacement as it ends: the path, the bytes, and null when they are on disk,
    // else why they are not. A tool watching a run installs one; the game never does.
    using WriteListener =
        std::function<void(const std::string& path, const std::string& bytes, const char* failure)>;

    // The whole file byte for byte; false when it cannot be opened or read.
    static bool readWhole(const std::string& path, std::string& out);
    // Replaces the file through a synced temporary file beside it ("<path>.tmp"); false, with the
    // old file untouched, on failure.
    static bool replaceWhole(const std::string& path, const std::string& bytes);
    // Replaces the listener (none with an empty one).
    static void setWriteListener(WriteListener listener);
    // Copies the file as it is on disk to the first free damaged-copy name. The oldest copies are
    // the ones kept: past the limit, or when the same bytes are already kept, nothing is copied.
    static void keepDamagedCopy(const std::string& path);
    // Removes the temporary files that a write cut short left in the folder.
    static void removeStaleTemporaries(const std::string& folder);
};

}  // namespace engine
