/*
 * Loads export files on demand and hands out their armature data by name. Both the immediate and
 * the queued request end in load, which picks a reader by path, parses the text and files the
 * result under the armature's name. The loaded paths, the pending paths and the armatures are kept
 * in step: a path moves from pending to loaded, and removing it drops its armature too.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <utility>

#include "engine/armature/JsonExportReader.h"
#include "engine/base/ResetRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/MissingAssets.h"

namespace engine {

namespace {

ArmatureDataManager* s_instance = nullptr;

constexpr float kRequestDone = 1.0f;

// "animation/ui/logo_ui.ExportJson" -> "logo_ui".
std::string baseNameOf(const std::string& path) {
    // The directory is cut off first, so a dot in a folder name is not taken for the extension.
    const std::size_t slash = path.find_last_of('/');
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = fileName.find_last_of('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new ArmatureDataManager();
        // Registered on each creation, because getInstance makes a new store after
        // destroyInstance.
        ResetRegistry::add([] { destroyInstance(); });
    }
    return s_instance;
}

void ArmatureDataManager::destroyInstance() {
    ArmatureDataManager* store = s_instance;
    s_instance = nullptr;
    delete store;
}

ArmatureDataManager::ArmatureDataManager() {
    readers_.push_back(std::make_unique<JsonExportReader>());
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath) {
    return isFileLoaded(configFilePath) ||
           load(configFilePath, "ArmatureDataManager::addArmatureFileInfo");
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& configFilePath,
                                                   LoadedCallback callback) {
    // A file that is still pending counts as done here, so this callback can run before the export
    // is read.
    if (isFileLoaded(configFilePath) || pendingFiles_.count(configFilePath) != 0) {
        if (callback) {
            callback(kRequestDone);
        }
        return;
    }
    pendingFiles_.insert(configFilePath);
    Director::getInstance()->getScheduler()->runOnMainThread(
        [configFilePath, callback = std::move(callback)] {
            // The task looks the store up again instead of capturing this, so it holds no pointer
            // to a store destroyed in the meantime.
            ArmatureDataManager::getInstance()->completeRequest(configFilePath, callback);
        });
}

void ArmatureDataManager::completeRequest(const std::string& configFilePath,
                                          const LoadedCallback& callback) {
    // Erased before the callback runs, so that the callback can request the same path again after
    // a failed load.
    pendingFiles_.erase(configFilePath);
    // A direct addArmatureFileInfo may have loaded the file while the request was queued.
    if (!isFileLoaded(configFilePath)) {
        load(configFilePath, "ArmatureDataManager::addArmatureFileInfoAsync");
    }
    if (callback) {
        callback(kRequestDone);
    }
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath) {
    loadedFiles_.erase(configFilePath);
    for (auto it = armatures_.begin(); it != armatures_.end();) {
        // Matches by file, not by name: an armature since replaced by a same-named one from
        // another path stays. Erase returns the next valid iterator.
        it = it->second.file == configFilePath ? armatures_.erase(it) : std::next(it);
    }
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(
    const std::string& name) const {
    const auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second.data;
}

bool ArmatureDataManager::isFileLoaded(const std::string& configFilePath) const {
    return loadedFiles_.count(configFilePath) != 0;
}

bool ArmatureDataManager::load(const std::string& configFilePath, const char* asker) {
    const ArmatureExportReader* reader = readerFor(configFilePath);
    const std::string text = FileUtils::getInstance()->getStringFromFile(configFilePath);
    std::optional<ArmatureData> data;
    if (reader != nullptr && !text.empty()) {
        data = reader->read(text, baseNameOf(configFilePath));
    }
    if (!data) {
        MissingAssets::getInstance()->record(configFilePath, asker);
        return false;
    }
    // Must happen before the data is moved into its shared const object.
    data->nameMovements();
    // Copied out because the data is moved from in the statement that uses the name as key.
    const std::string name = data->name;
    armatures_[name] =
        LoadedArmature{configFilePath, std::make_shared<const ArmatureData>(std::move(*data))};
    loadedFiles_.insert(configFilePath);
    return true;
}

const ArmatureExportReader* ArmatureDataManager::readerFor(const std::string& path) const {
    for (const auto& reader : readers_) {
        if (reader->canRead(path)) {
            return reader.get();
        }
    }
    return nullptr;
}

}  // namespace engine
