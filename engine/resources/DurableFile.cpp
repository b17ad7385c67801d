#include "engine/resources/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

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

std::string damagedCopyName(const std::string& path, int index) {
    return index == 0 ? path + ".bad" : path + ".bad." + std::to_string(index);
}

DurableFile::ReplaceObserver replaceObserver = nullptr;

void tellObserver(const std::string& path, bool replaced) {
    if (replaceObserver != nullptr) {
        replaceObserver(path, replaced);
    }
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool DurableFile::readWhole(const std::string& path, std::string& out) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    out.clear();
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        out.append(buffer, got);
    }
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

bool DurableFile::replaceWhole(const std::string& path, const std::string& bytes) {
    std::string& temporary = temporaryPathBuffer();
    temporary.assign(path).append(kTemporarySuffix);
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(::fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok) {
        tellObserver(path, false);
        ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    }
    if (!ok) {
        std::remove(temporary.c_str());
        return false;
    }
    syncFolder(path);
    tellObserver(path, true);
    return true;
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

void DurableFile::setReplaceObserver(ReplaceObserver observer) {
    replaceObserver = observer;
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
