/*
 * Replaces files by writing a temporary file beside the target, syncing it, renaming it over the
 * target and then syncing the folder. replaceWhole wraps write and passes its outcome to the
 * listener, while write itself tells nobody. Paths are built in per-thread buffers, so each lasts
 * only until the same thread builds the next one there. The armed fault and the listener are
 * shared by the whole process.
 */
#include "engine/resources/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// Paths are built in buffers kept between writes: a battle saves the profile once a second. One
// set per thread: the save store writes on a thread of its own.
std::string& temporaryPathBuffer() {
    thread_local std::string path;
    return path;
}

std::string& folderPathBuffer() {
    thread_local std::string path;
    return path;
}

const std::string& keptFolderOf(const std::string& path) {
    std::string& folder = folderPathBuffer();
    DurableFile::folderOf(path, folder);
    return folder;
}

// The rename is only durable once the folder's entry is on disk too.
void syncFolder(const std::string& path) {
    const int folder = ::open(keptFolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

bool isFolder(const char* path) {
    struct stat status {};
    return ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

struct ArmedFault {
    std::atomic<int> writesLeft{0};
    std::atomic<DurableFile::Fault> fault{DurableFile::Fault::Fail};
};

ArmedFault& armedFault() {
    static ArmedFault armed;
    return armed;
}

// True when this write is the one the armed fault is for.
bool faultStrikes() {
    ArmedFault& armed = armedFault();
    // Each write takes one from the counter by compare-and-swap, and a failed swap reloads the
    // value, so no two threads take the same turn. Armed with 3, the next writes take 3, 2 and 1,
    // and only the last strikes. At zero nothing is taken.
    int left = armed.writesLeft.load();
    while (left > 0 && !armed.writesLeft.compare_exchange_weak(left, left - 1)) {
    }
    return left == 1;
}

DurableFile::WriteListener& writeListener() {
    static DurableFile::WriteListener listener;
    return listener;
}

bool heard(const std::string& path, const std::string& bytes, const char* failure) {
    if (writeListener()) {
        writeListener()(path, bytes, failure);
    }
    return failure == nullptr;
}

std::string damagedCopyName(const std::string& path, int index) {
    return index == 0 ? path + ".bad" : path + ".bad." + std::to_string(index);
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool DurableFile::readWhole(const std::string& path, std::string& out) {
    // A system call, not a stream: a stream takes its buffer from the heap.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    // Cleared only once the file is open: a file that cannot be opened leaves the caller's string
    // as it was, while a failed read leaves the part read so far.
    out.clear();
    char buffer[4096];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(file, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(file);
    return ok;
}

// System calls, not streams, for the same reason: a battle saves the profile once a second.
bool DurableFile::replaceWhole(const std::string& path, const std::string& bytes) {
    return heard(path, bytes, write(path, bytes));
}

const char* DurableFile::write(const std::string& path, const std::string& bytes) {
    const bool struck = faultStrikes();
    // A Fail strikes before the disk is touched; a Kill waits until the new file is fully in
    // place.
    if (struck && armedFault().fault.load() == Fault::Fail) {
        return kInjectedFailure;
    }
    std::string& temporary = temporaryPathBuffer();
    temporary.assign(path).append(kTemporarySuffix);
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        return std::strerror(errno);
    }
    // The first step that fails says why.
    int failure = 0;
    // Keeps the first error only, since fsync and close still run after a failed write and may
    // change errno. EIO stands in when errno is zero, as after a write of 0 bytes, so a failed
    // step always leaves failure non-zero.
    const auto step = [&failure](bool ok) {
        if (!ok && failure == 0) {
            failure = errno != 0 ? errno : EIO;
        }
    };
    errno = 0;
    std::size_t written = 0;
    // A write may take fewer bytes than offered, so the next one goes on from there: of 10000
    // bytes, 4096 taken leaves 5904. An interrupted call is simply repeated.
    while (failure == 0 && written < bytes.size()) {
        const ssize_t now = ::write(file, bytes.data() + written, bytes.size() - written);
        if (now < 0 && errno == EINTR) {
            continue;
        }
        step(now > 0);
        written += now > 0 ? static_cast<std::size_t>(now) : 0;
    }
    // The bytes must reach the disk before the rename, or a crash could leave the real name on an
    // incomplete file. After an error the file is still closed, but the rename is skipped.
    step(::fsync(file) == 0);
    step(::close(file) == 0);
    if (failure == 0) {
        step(std::rename(temporary.c_str(), path.c_str()) == 0);
    }
    if (failure != 0) {
        std::remove(temporary.c_str());
        return std::strerror(failure);
    }
    syncFolder(path);
    if (struck) {
        ::_exit(kKilledExitCode);
    }
    return nullptr;
}

bool DurableFile::removeDurably(const std::string& path) {
    // A file that is already absent counts as removed, and the folder is synced all the same.
    if (std::remove(path.c_str()) != 0 && errno != ENOENT) {
        return false;
    }
    syncFolder(path);
    return true;
}

const char* DurableFile::refusal(const std::string& path) {
    std::string& temporary = temporaryPathBuffer();
    temporary.assign(path).append(kTemporarySuffix);
    if (isFolder(path.c_str()) || isFolder(temporary.c_str())) {
        return std::strerror(EISDIR);
    }
    // Creating and renaming files needs write and search permission on the folder, not on the file
    // being replaced.
    if (::access(keptFolderOf(path).c_str(), W_OK | X_OK) != 0) {
        return std::strerror(errno);
    }
    return nullptr;
}

void DurableFile::folderOf(const std::string& path, std::string& folder) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder.assign(".");
    } else {
        // "/a/b.txt" gives "/a". In "/b.txt" the slash is at 0, so one character is kept and the
        // folder is "/", not an empty string.
        folder.assign(path, 0, slash == 0 ? 1 : slash);
    }
}

void DurableFile::armFault(Fault fault, int write) {
    // The kind is stored before the count, so a write on another thread that sees the new count
    // also finds the right kind.
    armedFault().fault.store(fault);
    armedFault().writesLeft.store(write > 0 ? write : 0);
}

void DurableFile::report(const std::string& path, const std::string& bytes, const char* failure) {
    heard(path, bytes, failure);
}

void DurableFile::setWriteListener(WriteListener listener) {
    writeListener() = std::move(listener);
}

void DurableFile::keepDamagedCopy(const std::string& path) {
    std::string bytes;
    if (!readWhole(path, bytes)) {
        return;
    }
    // A name that cannot be read is taken as free. With other bytes in ".bad" and ".bad.1", the
    // copy goes to ".bad.2". It is an ordinary replacement, so the listener hears it and it counts
    // towards an armed fault.
    for (int index = 0; index < kDamagedCopies; ++index) {
        const std::string copy = damagedCopyName(path, index);
        std::string kept;
        if (!readWhole(copy, kept)) {
            replaceWhole(copy, bytes);
            return;
        }
        if (kept == bytes) {
            return;
        }
    }
}

void DurableFile::removeStaleTemporaries(const std::string& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return;
    }
    for (const auto& entry : entries) {
        std::error_code ignored;
        // Only the suffix is checked, so a temporary file still being written looks the same as a
        // stale one; call this while no write is under way in the folder. Subfolders are not
        // searched.
        if (entry.is_regular_file(ignored) &&
            endsWith(entry.path().filename().string(), kTemporarySuffix)) {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

}  // namespace engine
