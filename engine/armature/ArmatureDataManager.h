#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/armature/ArmatureExportReader.h"

namespace engine {

// The armature data store: exports by the path they were added from, armatures by name.
//
// An export is added under the path the caller gives (resolved along the search paths when read);
// its armature is then known by the name inside it, which is the file's base name.
class ArmatureDataManager {
  public:
    // The argument is the share of the request that is done: always 1.
    using LoadedCallback = std::function<void(float)>;

    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // Reads the export now unless it is already loaded. False when the file is missing or not a
    // valid export; the path is then recorded as a missing asset.
    bool addArmatureFileInfo(const std::string& configFilePath);
    // Completes exactly once per request: at once, inside this call, for an export that is
    // already loaded or already requested; otherwise on the main thread during a frame, after the
    // export was read (also when reading failed).
    void addArmatureFileInfoAsync(const std::string& configFilePath, LoadedCallback callback);
    // Forgets the export and its armature; armatures already made keep their data.
    void removeArmatureFileInfo(const std::string& configFilePath);

    // Null for an armature no loaded export holds.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    bool isFileLoaded(const std::string& configFilePath) const;

  private:
    struct LoadedArmature {
        std::string file;
        std::shared_ptr<const ArmatureData> data;
    };

    ArmatureDataManager();
    ~ArmatureDataManager() = default;

    bool load(const std::string& configFilePath, const char* asker);
    const ArmatureExportReader* readerFor(const std::string& path) const;
    void completeRequest(const std::string& configFilePath, const LoadedCallback& callback);

    std::vector<std::unique_ptr<ArmatureExportReader>> readers_;
    std::set<std::string> loadedFiles_;
    std::set<std::string> pendingFiles_;  // asked for asynchronously, not read yet
    std::map<std::string, LoadedArmature> armatures_;
};

}  // namespace engine
