#pragma once

#include <filesystem>
#include <string>

#include "Damage.h"

// A throw-away copy of the built content pack's JSON texts (scrambled, as shipped) with a writable
// folder of its own, set up as start-up leaves the file utilities: search paths "json",
// "Resources", "Resources/json" and scrambling on. Removed when the test ends.
class ContentFolder {
  public:
    ContentFolder();
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    // Paths are relative to the folder's root: "json/dic_item.json", "save/tb_item.json".
    static std::string savePath(const std::string& name);
    // The plain text of a shipped content file.
    static std::string shippedText(const std::string& relative);

    // Stores `valid` with the damage applied and scrambled as the file is kept (never for a file
    // that is stored plain); gives the bytes now on disk, empty for a missing file.
    std::string store(const std::string& relative, Damage damage, const std::string& valid,
                      bool storedScrambled = true) const;
    void writeBytes(const std::string& relative, const std::string& bytes) const;
    std::string readBytes(const std::string& relative) const;
    bool exists(const std::string& relative) const;

  private:
    std::filesystem::path root_;
};
