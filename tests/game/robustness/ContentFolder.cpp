/*
 * Builds a temporary content folder and points the game's file utilities at it, so tests can
 * damage files without touching the built pack. A test usually takes a valid text, passes it to
 * store, which damages, scrambles and writes it, and then lets the game read it. The functions
 * that write, read or look up a file first drain the save store, so that they work on the finished
 * state of the disk.
 */
#include "ContentFolder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "engine/resources/FileUtils.h"
#include "engine/resources/SaveStore.h"
#include "game/data/MyUtil.h"
#include "game/data/Scrambler.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps scrambled bytes unchanged. A file that cannot be opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ContentFolder::ContentFolder() {
    std::string pattern = (fs::temp_directory_path() / "robust-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer.
    root_ = mkdtemp(pattern.data());
    for (const auto& entry : fs::recursive_directory_iterator(CONTENT_DIR)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            // Subfolders are kept: json/dic_item.json under the content folder lands at
            // json/dic_item.json under the root.
            const fs::path target = root_ / fs::relative(entry.path(), CONTENT_DIR);
            fs::create_directories(target.parent_path());
            fs::copy_file(entry.path(), target);
        }
    }
    fs::create_directories(root_ / "save");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(root_.string() + "/");
    files->setSearchPaths({"json", "Resources", "Resources/json"});
    files->setWritablePath((root_ / "save").string() + "/");
    MyUtil::isEncoding = true;
}

ContentFolder::~ContentFolder() {
    // The error_code overload reports a failed removal here instead of throwing out of a
    // destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string ContentFolder::savePath(const std::string& name) {
    return "save/" + name;
}

std::string ContentFolder::shippedText(const std::string& relative) {
    return readFile(fs::path(PLAIN_CONTENT_DIR) / relative);
}

std::string ContentFolder::store(const std::string& relative, Damage damage,
                                 const std::string& valid, bool storedScrambled) const {
    if (damage == Damage::Missing) {
        // Removing a file that is already absent is no error.
        fs::remove(root_ / relative);
        return std::string();
    }
    std::string bytes = damagedPlainText(damage, valid);
    if (damage == Damage::WrongKey) {
        // The bytes are scrambled in both cases: with the foreign key where the build's key is
        // expected, and with the build's key where the file is kept plain.
        Scrambler::apply(bytes, storedScrambled ? wrongKey() : Scrambler::kKey);
    } else if (storedScrambled) {
        Scrambler::apply(bytes);
    }
    writeBytes(relative, bytes);
    return bytes;
}

// The disk as the game left it: what the game saved is written out first.
void ContentFolder::writeBytes(const std::string& relative, const std::string& bytes) const {
    // A save still waiting could otherwise land after this write and replace the bytes.
    engine::SaveStore::getInstance()->drain();
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ContentFolder::readBytes(const std::string& relative) const {
    engine::SaveStore::getInstance()->drain();
    return readFile(root_ / relative);
}

bool ContentFolder::exists(const std::string& relative) const {
    engine::SaveStore::getInstance()->drain();
    return fs::exists(root_ / relative);
}
