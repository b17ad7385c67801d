#pragma once

#include <map>
#include <string>

// A store of numbered entries of text fields, kept unscrambled in "321.json" in the writable
// folder.
class JsonFileUtil {
  public:
    using Entry = std::map<std::string, std::string>;

    // Created empty on the first call; destroyed only by a reset.
    static JsonFileUtil* getInstance();

    // Replaces the entries by the file's; writes "[]" when there is no file.
    void loadBackPack();
    // Element i of a root array is entry i; anything else gives no entries.
    std::map<int, Entry> getDataWithJsonName(std::string path);
    // Replaces the file at the full path whole; false, leaving the old file, on failure.
    bool writeStringToFile(std::string path, std::string text);
    // Loads the file first while the store is empty; creates an empty entry for a new number.
    Entry& getbackPackByID(int number);
    // Stores the entry as number 1 unless that number is taken.
    void addBackPack(Entry entry);
    // Removes entry number 1, whatever the argument.
    void delBackPack(Entry entry);
    // Writes every number from 0 to the highest, missing ones as empty entries; false when the
    // file could not be written.
    bool saveBackPck();

    std::map<int, Entry> entries;

  private:
    JsonFileUtil() = default;

    static JsonFileUtil* m_instance;
};
