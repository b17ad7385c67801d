#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/ResetRegistry.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SaveStore.h"
#include "game/data/MyUtil.h"

// A throw-away content folder with the app's "json" search path, plain tables, and a writable
// folder of its own, on a fresh start: every cache read before is forgotten. Removed when the
// test ends.
class TableFolder {
  public:
    TableFolder() {
        engine::ResetRegistry::resetAll();
        std::string pattern = (std::filesystem::temp_directory_path() / "tables-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ / "json");
        std::filesystem::create_directories(root_ / "save");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(root_.string());
        files->setSearchPaths({"json"});
        files->setWritablePath((root_ / "save").string() + "/");
        MyUtil::isEncoding = false;
    }
    ~TableFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // Writes a data table under the "json" search path ("gift/x.json" makes the sub-folder).
    void writeTable(const std::string& name, const std::string& text) const {
        writeFile(root_ / "json" / name, text);
    }
    // The disk as the game left it: what the game saved is written out first.
    void writeSave(const std::string& name, const std::string& text) const {
        engine::SaveStore::getInstance()->drain();
        writeFile(root_ / "save" / name, text);
    }
    std::string readSave(const std::string& name) const {
        engine::SaveStore::getInstance()->drain();
        std::ifstream in(root_ / "save" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool hasSave(const std::string& name) const {
        engine::SaveStore::getInstance()->drain();
        return std::filesystem::exists(root_ / "save" / name);
    }

  private:
    static void writeFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path root_;
};
