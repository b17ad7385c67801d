/*
 * Keeps a temporary folder with separate content and save directories and points the engine's file
 * utilities at them. startInput prepares both for one input and has to run before the other
 * functions, which write resources or inspect saves. Functions that touch saves first drain the
 * save store, so the disk reflects what the game has already asked to save.
 */
#include "FuzzFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/ResetRegistry.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SaveStore.h"

namespace fs = std::filesystem;

namespace FuzzFolder {
namespace {

// Made once per process, removed when it ends.
class Root {
  public:
    Root() {
        std::string pattern = (fs::temp_directory_path() / "fuzz-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the path
        // is taken from it afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path = pattern;
    }
    ~Root() {
        std::error_code ignored;
        // The error code overload reports failure without throwing, which matters because an
        // exception leaving a destructor ends the process.
        fs::remove_all(path, ignored);
    }

    fs::path path;
};

const fs::path& root() {
    // Created on first use, so the folder appears only once something needs it.
    static const Root instance;
    return instance.path;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // returning. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

void startInput() {
    engine::ResetRegistry::resetAll();
    std::error_code ignored;
    fs::remove_all(root() / "content", ignored);
    fs::remove_all(root() / "save", ignored);
    fs::create_directories(root() / "content", ignored);
    fs::create_directories(root() / "save", ignored);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot((root() / "content").string());
    files->setSearchPaths({"json", "Resources", "Resources/json"});
    files->setWritablePath((root() / "save").string() + "/");
}

void writeResource(const std::string& relative, const std::string& bytes) {
    writeFile(root() / "content" / relative, bytes);
}

// The disk as the game left it: what the game saved is written out first.
void writeSave(const std::string& name, const std::string& bytes) {
    // Without this, a save still waiting in the store could later overwrite these bytes.
    engine::SaveStore::getInstance()->drain();
    writeFile(root() / "save" / name, bytes);
}

std::string readSave(const std::string& name) {
    engine::SaveStore::getInstance()->drain();
    std::ifstream in(root() / "save" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t countSaves() {
    engine::SaveStore::getInstance()->drain();
    std::error_code ignored;
    size_t count = 0;
    // Counts direct entries only, without descending into subfolders. If the folder cannot be
    // opened, the iterator equals the end and the count is 0.
    for (auto entry = fs::directory_iterator(root() / "save", ignored);
         entry != fs::directory_iterator(); entry.increment(ignored)) {
        ++count;
    }
    return count;
}

}  // namespace FuzzFolder
