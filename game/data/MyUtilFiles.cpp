/*
 * Reads and writes the game's text files and picks typed values out of parsed JSON. Saves are
 * addressed by a bare name in the writable directory and pass through SaveStore, while data tables
 * are found through FileUtils. One shared switch governs scrambling in both directions, so a text
 * must be read with the switch as it was when the text was written. A save is read first and then
 * parsed against the root type it must have; one that fails is set aside before the caller can
 * overwrite it.
 */
#include "game/data/MyUtilFiles.h"

#include <cstdio>
#include <limits>
#include <utility>

#include "engine/resources/DurableFile.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/SaveStore.h"
#include "game/data/CacheReset.h"
#include "game/data/Scrambler.h"
#include "rapidjson/document.h"

bool MyUtilFiles::isEncoding = CacheReset::initialValue(&MyUtilFiles::isEncoding, false);

namespace {

engine::FileUtils* files() {
    return engine::FileUtils::getInstance();
}

const rapidjson::Value* findMember(const rapidjson::Value& row, const char* key) {
    // FindMember may only be called on an object. A row that is a bare number or a list therefore
    // counts as having no members.
    if (!row.IsObject()) {
        return nullptr;
    }
    const auto member = row.FindMember(key);
    return member == row.MemberEnd() ? nullptr : &member->value;
}

template <typename Int>
Int clampToInt(double value) {
    // The limits are tested before the cast because converting a double outside the target type's
    // range is undefined behaviour.
    if (value <= static_cast<double>(std::numeric_limits<Int>::min())) {
        return std::numeric_limits<Int>::min();
    }
    // The test needs >= for long long: its maximum, 2^63 - 1, rounds up to 2^63 as a double, and
    // that value no longer fits the type.
    if (value >= static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::numeric_limits<Int>::max();
    }
    // The cast cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<Int>(value);
}

}  // namespace

bool MyUtilFiles::replaceFileWhole(const std::string& path, const std::string& bytes) {
    return engine::SaveStore::getInstance()->stage(path, bytes);
}

std::string MyUtilFiles::getStringFromName(std::string name) {
    const std::string path = files()->fullPathForFilename(name);
    if (path.empty()) {
        return std::string();
    }
    std::string text = files()->getStringFromFile(path);
    if (isEncoding) {
        // Reading and writing make the same call, so applying it twice must give back the original
        // text.
        Scrambler::apply(text);
    }
    return text;
}

void MyUtilFiles::writeStringToFile(std::string name, std::string text) {
    tryWriteStringToFile(name, std::move(text));
}

bool MyUtilFiles::tryWriteStringToFile(const std::string& name, std::string text) {
    // The text was taken by value, so the scrambling in place touches this copy and not the
    // caller's string.
    return writeSaveText(name, text);
}

bool MyUtilFiles::writeSaveText(const std::string& name, std::string& text) {
    if (isEncoding) {
        // From here on the caller's text holds scrambled bytes, even if the write then fails, so a
        // second try with the same string would scramble it back to plain text.
        Scrambler::apply(text);
    }
    return replaceFileWhole(keptSavePath(name), text);
}

bool MyUtilFiles::canWriteSave(const std::string& name) {
    return engine::SaveStore::getInstance()->writable(keptSavePath(name));
}

const std::string& MyUtilFiles::keptSavePath(const std::string& name) {
    // One buffer serves all calls, which saves an allocation per access. A second call changes
    // what an earlier returned reference reads, so use the result at once, and from one thread at
    // a time.
    static std::string path;
    path.assign(files()->getWritablePath()).append(name);
    return path;
}

std::vector<std::string>* MyUtilFiles::splitString(std::string text, char separator) {
    return new std::vector<std::string>(splitPieces(text, separator));
}

std::vector<std::string> MyUtilFiles::splitPieces(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    // The result has one piece more than there are separators: "a;b;" gives "a", "b" and an empty
    // piece, and an empty text gives one empty piece.
    size_t start = 0;
    size_t found = text.find(separator, start);
    while (found != std::string::npos) {
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
        found = text.find(separator, start);
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string MyUtilFiles::getSavePath(const std::string& name) {
    return files()->getWritablePath() + name;
}

bool MyUtilFiles::isSaveFileExist(const std::string& name) {
    return engine::SaveStore::getInstance()->exists(keptSavePath(name));
}

std::string MyUtilFiles::readSaveFile(const std::string& name) {
    std::string text;
    readSaveFileInto(name, text);
    return text;
}

void MyUtilFiles::readSaveFileInto(const std::string& name, std::string& text) {
    if (!engine::SaveStore::getInstance()->read(keptSavePath(name), text)) {
        // The buffer may still hold an earlier file's text, which would otherwise pass for this
        // one's.
        text.clear();
        return;
    }
    if (isEncoding) {
        Scrambler::apply(text);
    }
}

bool MyUtilFiles::parseSaveText(const std::string& name, const std::string& text, SaveRoot root,
                                rapidjson::Document& document) {
    return parseSaveTextInto(name, text, root, document);
}

bool MyUtilFiles::parseSaveText(const std::string& name, const std::string& text, SaveRoot root,
                                KeptDocument& document) {
    return parseSaveTextInto(name, text, root, document);
}

template <typename Document>
bool MyUtilFiles::parseSaveTextInto(const std::string& name, const std::string& text, SaveRoot root,
                                    Document& document) {
    // Cleared first, so that a reused document shows no values from an earlier parse when the
    // empty text returns early.
    document.SetNull();
    // A missing save reads as empty, so it is not treated as damage and no copy is kept.
    if (text.empty()) {
        return false;
    }
    // The root is looked at only after the parse has succeeded.
    const bool whole = engine::parseJson(document, text) &&
                       (root == SaveRoot::Array ? document.IsArray() : document.IsObject());
    if (!whole) {
        document.SetNull();
        // The copy is made from the file on disk, found by its name, not from the text passed in;
        // the caller must not save over it before parsing.
        keepDamagedSaveFile(name);
    }
    return whole;
}

void MyUtilFiles::keepDamagedSaveFile(const std::string& name) {
    keepDamagedFile(getSavePath(name));
}

void MyUtilFiles::keepDamagedFile(const std::string& path) {
    engine::DurableFile::keepDamagedCopy(path);
}

bool MyUtilFiles::readJsonTable(const std::string& name, rapidjson::Document& document) {
    const std::string text = getStringFromName(name);
    if (!engine::parseJson(document, text)) {
        document.SetNull();
        return false;
    }
    return true;
}

int MyUtilFiles::getJsonInt(const rapidjson::Value& row, const char* key) {
    const rapidjson::Value* value = findMember(row, key);
    if (value == nullptr || !value->IsNumber()) {
        return 0;
    }
    // Whole numbers within int range are taken exactly; others go through double, so 3000000000
    // gives 2147483647 and 2.5 gives 2.
    return value->IsInt() ? value->GetInt() : clampToInt<int>(value->GetDouble());
}

bool MyUtilFiles::findJsonInt(const rapidjson::Value& row, const char* key, int& value) {
    const rapidjson::Value* member = findMember(row, key);
    if (member == nullptr || !member->IsNumber()) {
        return false;
    }
    value = getJsonInt(row, key);
    return true;
}

long long MyUtilFiles::getJsonInt64(const rapidjson::Value& row, const char* key) {
    const rapidjson::Value* value = findMember(row, key);
    if (value == nullptr || !value->IsNumber()) {
        return 0;
    }
    // The exact branch matters for large values: a double holds every whole number only up to
    // 2^53, so 9007199254740993 would come back as 9007199254740992.
    return value->IsInt64() ? value->GetInt64() : clampToInt<long long>(value->GetDouble());
}

double MyUtilFiles::getJsonDouble(const rapidjson::Value& row, const char* key) {
    const rapidjson::Value* value = findMember(row, key);
    return value != nullptr && value->IsNumber() ? value->GetDouble() : 0.0;
}

std::string MyUtilFiles::quotedJsonString(const std::string& text) {
    std::string out;
    appendQuotedJsonString(out, text);
    return out;
}

void MyUtilFiles::appendQuotedJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        // Where char is signed, the bytes of non-ASCII UTF-8 characters are negative and would
        // pass the test for control characters below; as unsigned they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string MyUtilFiles::getJsonString(const rapidjson::Value& row, const char* key) {
    const rapidjson::Value* value = findMember(row, key);
    if (value == nullptr || !value->IsString()) {
        return std::string();
    }
    // Passing the length keeps a text that contains a zero byte whole; from the pointer alone it
    // would end there.
    return std::string(value->GetString(), value->GetStringLength());
}
