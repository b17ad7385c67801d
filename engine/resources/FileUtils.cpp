/*
 * Turns resource names into paths and reads whole files through one shared, resettable instance.
 * Existence checks, full paths and file contents all go through resolvePath, which tries the
 * remembered path, then the search paths in order, then the resource root. Folders are stored with
 * a trailing slash, so a path is made by plain joining. The scratch folder belongs to the process,
 * not to the instance, and outlives a reset.
 */
#include "engine/resources/FileUtils.h"

#include "engine/base/ResetRegistry.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

std::string withTrailingSlash(const std::string& path) {
    // An empty path stays empty; a slash added to it would turn an unset root into "/".
    if (path.empty() || path.back() == '/') {
        return path;
    }
    return path + '/';
}

// A plain stat: a filesystem path would copy the name to the heap on every look-up.
bool isRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Removed when the process ends, so test runs leave nothing behind.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) {
            base = "/tmp";
        }
        std::string pattern = (base / "engine-writable-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in the string's own buffer. If it fails, the
        // path stays empty.
        if (mkdtemp(pattern.data()) != nullptr) {
            _path = pattern + '/';
        }
    }
    ~ScratchFolder() {
        if (!_path.empty()) {
            std::error_code error;
            std::filesystem::remove_all(_path, error);
        }
    }
    const std::string& path() const { return _path; }
    // What earlier writes left goes; the folder stays.
    void empty() const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(_path, error)) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }

  private:
    std::string _path;
};

const ScratchFolder& scratchFolder() {
    static const ScratchFolder folder;
    return folder;
}

const std::string& scratchWritablePath() {
    return scratchFolder().path();
}

std::unique_ptr<FileUtils>& instanceSlot() {
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    std::unique_ptr<FileUtils>& slot = instanceSlot();
    if (!slot) {
        slot.reset(new FileUtils());
        // Each new instance registers again, not just the first one in the process.
        ResetRegistry::add(&FileUtils::reset);
    }
    return slot.get();
}

void FileUtils::reset() {
    instanceSlot().reset();
    // A reset is a fresh install: saves written to the default folder go with it.
    scratchFolder().empty();
}

void FileUtils::setResourceRoot(const std::string& root) {
    _resourceRoot = withTrailingSlash(root);
    // Remembered paths were built from the old root, so they go with it.
    _foundPaths.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string normalised = withTrailingSlash(path);
    // The new folder may hold a file that now comes before one already remembered, so every name
    // is looked up afresh.
    _foundPaths.clear();
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), std::move(normalised));
    } else {
        _searchPaths.push_back(std::move(normalised));
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    _foundPaths.clear();
    for (const std::string& path : paths) {
        addSearchPath(path);
    }
}

const std::string& FileUtils::getWritablePath() const {
    return _writablePath.empty() ? scratchWritablePath() : _writablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
    _writablePath = withTrailingSlash(path);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    return resolvePath(filename);
}

const std::string& FileUtils::resolvePath(const std::string& filename) const {
    // Static because the function returns a reference, which must still be valid after the call.
    static const std::string kNone;
    if (filename.empty()) {
        return kNone;
    }
    if (isAbsolutePath(filename)) {
        // The result is the caller's own string here, so it lasts no longer than that argument.
        return isRegularFile(filename) ? filename : kNone;
    }
    const auto found = _foundPaths.find(filename);
    if (found != _foundPaths.end()) {
        if (isRegularFile(found->second)) {
            return found->second;
        }
        // The file has gone since it was found, but another folder may still have one of that
        // name, so the full search runs again.
        _foundPaths.erase(found);
    }
    for (const std::string& searchPath : _searchPaths) {
        // With root "/res/", search path "img/" and name "a.png" this tries "/res/img/a.png"; an
        // absolute search path "/dlc/" gives "/dlc/a.png". Only hits are remembered, so a file
        // that appears later is still found.
        _lookUp.assign(isAbsolutePath(searchPath) ? "" : _resourceRoot)
            .append(searchPath)
            .append(filename);
        if (isRegularFile(_lookUp)) {
            return _foundPaths.emplace(filename, _lookUp).first->second;
        }
    }
    _lookUp.assign(_resourceRoot).append(filename);
    if (isRegularFile(_lookUp)) {
        return _foundPaths.emplace(filename, _lookUp).first->second;
    }
    return kNone;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !resolvePath(filename).empty();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    // Copied, because the reference from resolvePath holds only until the next look-up.
    const std::string path = resolvePath(filename);
    if (path.empty()) {
        return "";
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "";
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    return in.bad() ? "" : contents.str();
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

}  // namespace engine
