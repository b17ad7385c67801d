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
    // old file untouched, on failure. The listener hears it.
    static bool replaceWhole(const std::string& path, const std::string& bytes);
    // As replaceWhole, unheard and safe on any thread: null when the bytes are on disk, else why
    // they are not.
    static const char* write(const std::string& path, const std::string& bytes);
    // Removes the file and makes its removal durable; false when it is still there.
    static bool removeDurably(const std::string& path);
    // Replaces the listener (none with an empty one).
    static void setWriteListener(WriteListener listener);
    // Tells the listener of a write made for it by another writer (the save store hears each save
    // as the game makes it). Main thread only, as the listener is.
    static void report(const std::string& path, const std::string& bytes, const char* failure);

    // Why a write of the file would fail for certain, found without writing: its folder missing or
    // read-only, or a folder standing at the file or at its temporary file. Null when it may go.
    static const char* refusal(const std::string& path);

    // For tests only: the Nth write from now (counting every write on every thread, 1 the next)
    // fails, or the process ends (`_exit(kKilledExitCode)`) once it is on disk. Zero disarms.
    enum class Fault { Fail, Kill };
    static constexpr int kKilledExitCode = 86;
    static constexpr const char* kInjectedFailure = "write failed on purpose";
    static void armFault(Fault fault, int write);
    // Copies the file as it is on disk to the first free damaged-copy name. The oldest copies are
    // the ones kept: past the limit, or when the same bytes are already kept, nothing is copied.
    static void keepDamagedCopy(const std::string& path);
    // The folder part of a path, without its last slash ("." for a bare name).
    static void folderOf(const std::string& path, std::string& folder);
    // Removes the temporary files that a write cut short left in the folder.
    static void removeStaleTemporaries(const std::string& folder);
};

}  // namespace engine
