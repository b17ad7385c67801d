#pragma once

#include <string>

namespace engine {

// Files that must survive a kill or a full disk in the middle of a write: each holds either its
// old bytes or its new ones, and a damaged one is kept aside before anything replaces it.
class DurableFile {
  public:
    // How many damaged copies of one file are kept: "<path>.bad", then "<path>.bad.1" and on.
    static constexpr int kDamagedCopies = 5;
    static constexpr const char* kTemporarySuffix = ".tmp";

    // The whole file byte for byte; false when it cannot be opened or read.
    static bool readWhole(const std::string& path, std::string& out);
    // Replaces the file through a synced temporary file beside it ("<path>.tmp"); false, with the
    // old file untouched, on failure.
    static bool replaceWhole(const std::string& path, const std::string& bytes);
    // Copies the file as it is on disk to the first free damaged-copy name. The oldest copies are
    // the ones kept: past the limit, or when the same bytes are already kept, nothing is copied.
    static void keepDamagedCopy(const std::string& path);
    // Removes the temporary files that a write cut short left in the folder.
    static void removeStaleTemporaries(const std::string& folder);

    // Told of the two moments a kill can split a replace: the temporary file synced (`replaced`
    // false) and the file replaced (true). Tests stop a process there; null tells nobody.
    using ReplaceObserver = void (*)(const std::string& path, bool replaced);
    static void setReplaceObserver(ReplaceObserver observer);
};

}  // namespace engine
