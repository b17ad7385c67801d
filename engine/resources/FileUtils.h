#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Finds read-only resources along the search paths and names the writable folder.
//
// A relative name is tried under each search path in order, then under the resource root itself;
// relative search paths are taken from the resource root. Absolute names and absolute search paths
// are used as they are.
class FileUtils {
  public:
    static FileUtils* getInstance();
    // Drops the instance and empties the default writable folder; the next getInstance() starts
    // from nothing. Registered with the ResetRegistry when the instance is made.
    static void reset();

    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return _resourceRoot; }

    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // Always ends with '/'. Until the host sets one, a scratch folder private to this process.
    const std::string& getWritablePath() const;
    void setWritablePath(const std::string& path);

    // The path of the first existing file for the name, or "" when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    // The same path without a copy, valid until the next look-up. A relative name once found is
    // remembered (a battle makes its pictures by name again and again) and checked to still be
    // there each time; changing the root or the search paths forgets every name.
    const std::string& resolvePath(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // The whole file, byte for byte; "" when the file is missing or unreadable.
    std::string getStringFromFile(const std::string& filename) const;

    static bool isAbsolutePath(const std::string& path);

  private:
    FileUtils() = default;

    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    mutable std::map<std::string, std::string, std::less<>> _foundPaths;
    mutable std::string _lookUp;
};

}  // namespace engine
