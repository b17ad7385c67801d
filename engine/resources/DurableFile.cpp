#include "engine/resources/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// Paths are built in buffers kept between writes: a battle saves the profile once a second.
std::string& temporaryPathBuffer() {
    static std::string path;
    return path;
}

std::string& folderPathBuffer() {
    static std::string path;
    return path;
}

const std::string& folderOf(const std::string& path) {
    std::string& folder = folderPathBuffer();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder.assign(".");
    } else {
        folder.assign(path, 0, slash == 0 ? 1 : slash);
    }
    return folder;
}

// The rename is only durable once the folder's entry is on disk too.
void syncFolder(const std::string& path) {
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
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
    std::string& temporary = temporaryPathBuffer();
    temporary.assign(path).append(kTemporarySuffix);
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        return heard(path, bytes, std::strerror(errno));
    }
    // The first step that fails says why.
    int failure = 0;
    const auto step = [&failure](bool ok) {
        if (!ok && failure == 0) {
            failure = errno != 0 ? errno : EIO;
        }
    };
    errno = 0;
    std::size_t written = 0;
    while (failure == 0 && written < bytes.size()) {
        const ssize_t now = ::write(file, bytes.data() + written, bytes.size() - written);
        if (now < 0 && errno == EINTR) {
            continue;
        }
        step(now > 0);
        written += now > 0 ? static_cast<std::size_t>(now) : 0;
    }
    step(::fsync(file) == 0);
    step(::close(file) == 0);
    if (failure == 0) {
        step(std::rename(temporary.c_str(), path.c_str()) == 0);
    }
    if (failure != 0) {
        std::remove(temporary.c_str());
        return heard(path, bytes, std::strerror(failure));
    }
    syncFolder(path);
    return heard(path, bytes, nullptr);
}

void DurableFile::setWriteListener(WriteListener listener) {
    writeListener() = std::move(listener);
}

void DurableFile::keepDamagedCopy(const std::string& path) {
    std::string bytes;
    if (!readWhole(path, bytes)) {
        return;
    }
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
        if (entry.is_regular_file(ignored) &&
            endsWith(entry.path().filename().string(), kTemporarySuffix)) {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

}  // namespace engine
