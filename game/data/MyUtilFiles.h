#pragma once

#include <string>
#include <vector>

#include "rapidjson/fwd.h"

// A document whose parse stack comes from a pool as its values do (`KeptSaveParse`): a heap
// stack is freed at the end of every parse and taken again at the next.
using KeptDocument =
    rapidjson::GenericDocument<rapidjson::UTF8<char>,
                               rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>,
                               rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>>;

// Data files, scrambling and the table cache: static members of MyUtil.
//
// Data tables are read-only content found along the search paths; save files live in the writable
// directory under a bare name. While isEncoding is on, every text read is unscrambled and every
// text written is scrambled (the whole text, by its length, so no byte is lost).
class MyUtilFiles {
  public:
    // The root a save file must have to count as whole.
    enum class SaveRoot { Array, Object };

    // Scrambling switch; start-up turns it on before the first file is touched.
    static bool isEncoding;

    // Whole text of a file: a bare name along the search paths, a full path as it is. A missing
    // file gives an empty text.
    static std::string getStringFromName(std::string name);

    // Rewrites the save file `name` whole. A failure leaves the old file as it was.
    static void writeStringToFile(std::string name, std::string text);
    // As writeStringToFile, telling whether the new text is on disk.
    static bool tryWriteStringToFile(const std::string& name, std::string text);
    // As tryWriteStringToFile for a text the caller lets go of: it is scrambled in place.
    static bool writeSaveText(const std::string& name, std::string& text);

    // Whether the save file `name` can be written now; a refusal is logged as a failed save. An
    // effect asks it for a file it changes after it has paid.
    static bool canWriteSave(const std::string& name);

    // New heap list of the pieces between separators; the caller deletes it.
    static std::vector<std::string>* splitString(std::string text, char separator);

    // Save-file reading steps, shared by every save reader.
    static std::string getSavePath(const std::string& name);
    static bool isSaveFileExist(const std::string& name);
    // The unscrambled text of the save file; empty when it is missing.
    static std::string readSaveFile(const std::string& name);
    // The same text written over `text`, whose storage is kept.
    static void readSaveFileInto(const std::string& name, std::string& text);
    // Parses the text read from save file `name`. An empty text gives false. A text that does not
    // parse, or whose root is not `root`, gives false and the damaged file is kept beside it (name
    // plus ".bad"), so the next save cannot destroy the only copy.
    static bool parseSaveText(const std::string& name, const std::string& text, SaveRoot root,
                              rapidjson::Document& document);
    static bool parseSaveText(const std::string& name, const std::string& text, SaveRoot root,
                              KeptDocument& document);
    // Keeps the save file `name` as it is on disk beside it: name plus ".bad", or when a copy is
    // already kept, ".bad.1" and on (the oldest few copies).
    static void keepDamagedSaveFile(const std::string& name);
    // The same for a file given by its full path.
    static void keepDamagedFile(const std::string& path);

    // Stages the bytes of the file at a full path in the save store: read back at once, on disk
    // with the rest of the frame's saves, whole. False, staging nothing, when the file cannot be
    // written (the old file is then untouched).
    static bool replaceFileWhole(const std::string& path, const std::string& bytes);

    // Reads and parses a data table; false (with a null document) when it is missing or broken.
    static bool readJsonTable(const std::string& name, rapidjson::Document& document);

    // Members of a row: found by exact key (the first when repeated); an absent or mistyped member
    // reads as 0 or as an empty text.
    static int getJsonInt(const rapidjson::Value& row, const char* key);
    static long long getJsonInt64(const rapidjson::Value& row, const char* key);
    static double getJsonDouble(const rapidjson::Value& row, const char* key);
    static std::string getJsonString(const rapidjson::Value& row, const char* key);
    // The member read as getJsonInt reads it; false, with `value` untouched, when it is absent or
    // not a number (a damaged value rather than a 0).
    static bool findJsonInt(const rapidjson::Value& row, const char* key, int& value);

    // A JSON string literal that reads back as the text, whatever bytes it holds.
    static std::string quotedJsonString(const std::string& text);
    // The same literal added at the end of `out`.
    static void appendQuotedJsonString(std::string& out, const std::string& text);

  private:
    // The save path of the name in a buffer kept between calls (the battle saves as it goes);
    // valid until the next call.
    static const std::string& keptSavePath(const std::string& name);
    template <typename Document>
    static bool parseSaveTextInto(const std::string& name, const std::string& text, SaveRoot root,
                                  Document& document);
};
