/*
 * Keeps the entries in a map and mirrors them to a JSON array in which an entry's position is its
 * number. Reading fills the map through getDataWithJsonName, and changes reach the disk only when
 * saveBackPck is called. Loading from an existing file replaces the whole map, so unsaved changes
 * are lost.
 */
#include "game/data/JsonFileUtil.h"

#include "engine/resources/FileUtils.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/SaveStore.h"
#include "game/data/CacheReset.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

JsonFileUtil* JsonFileUtil::m_instance = nullptr;

namespace {

const char* const kFileName = "321.json";

std::string filePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + kFileName;
}

std::string entryText(const JsonFileUtil::Entry& entry) {
    std::string text = "{";
    for (const auto& field : entry) {
        // More than the opening brace means a field is already written, so a comma is due.
        if (text.size() > 1) {
            text += ',';
        }
        text +=
            MyUtil::quotedJsonString(field.first) + ":" + MyUtil::quotedJsonString(field.second);
    }
    return text + "}";
}

}  // namespace

JsonFileUtil* JsonFileUtil::getInstance() {
    if (m_instance == nullptr) {
        m_instance = new JsonFileUtil();
        CacheReset::freeOnReset(m_instance);
    }
    return m_instance;
}

void JsonFileUtil::loadBackPack() {
    const std::string path = filePath();
    // Without a file the entries in memory stay as they are; only the empty array is written.
    if (engine::SaveStore::getInstance()->exists(path)) {
        entries = getDataWithJsonName(path);
    } else {
        writeStringToFile(path, "[]");
    }
}

std::map<int, JsonFileUtil::Entry> JsonFileUtil::getDataWithJsonName(std::string path) {
    std::map<int, Entry> loaded;
    std::string text;
    if (!engine::SaveStore::getInstance()->read(path, text) || text.empty()) {
        return loaded;
    }
    rapidjson::Document document;
    if (!engine::parseJson(document, text) || !document.IsArray()) {
        // Done before returning, because the next save would replace the file. An unreadable or
        // empty file returns earlier and doesn't get here.
        MyUtil::keepDamagedFile(path);
        return loaded;
    }
    int number = 0;
    for (const auto& element : document.GetArray()) {
        // The entry is made before its type is checked, so an element that isn't an object still
        // takes up its number. In [{}, 5, {}] the last object remains entry 2.
        Entry& entry = loaded[number++];
        if (!element.IsObject()) {
            continue;
        }
        for (const auto& field : element.GetObject()) {
            const std::string name(field.name.GetString(), field.name.GetStringLength());
            // Values other than strings are dropped, and of a repeated name the first string value
            // wins.
            if (entry.count(name) == 0 && field.value.IsString()) {
                entry[name] = std::string(field.value.GetString(), field.value.GetStringLength());
            }
        }
    }
    return loaded;
}

bool JsonFileUtil::writeStringToFile(std::string path, std::string text) {
    return MyUtil::replaceFileWhole(path, text);
}

// The reference points into the map, so edits through it are included in the next save. It is
// invalid once the entry is removed or the store reloaded.
JsonFileUtil::Entry& JsonFileUtil::getbackPackByID(int number) {
    if (entries.empty()) {
        loadBackPack();
    }
    return entries[number];
}

// Neither this nor delBackPack reads the file, so stored entries must be loaded beforehand.
void JsonFileUtil::addBackPack(Entry entry) {
    entries.emplace(1, std::move(entry));
}

void JsonFileUtil::delBackPack(Entry /*entry*/) {
    entries.erase(1);
}

bool JsonFileUtil::saveBackPck() {
    std::string text = "[";
    // With no entries, -1 skips the loop and "[]" is written. With entries 0 and 2, the lookup
    // below adds an empty 1 to the map, which keeps 2 at its position when read back.
    const int highest = entries.empty() ? -1 : entries.rbegin()->first;
    for (int number = 0; number <= highest; ++number) {
        if (number > 0) {
            text += ',';
        }
        text += entryText(entries[number]);
    }
    text += "]";
    return writeStringToFile(filePath(), text);
}
