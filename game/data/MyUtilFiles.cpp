#include "MyUtilFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <limits>
#include <utility>

#include "Scrambler.h"
#include "engine/resources/FileUtils.h"
#include "rapidjson/document.h"

bool MyUtilFiles::isEncoding = false;

namespace {

engine::FileUtils* files() {
    return engine::FileUtils::getInstance();
}

// Reads a whole file byte for byte; false when it cannot be opened.
bool readBytes(const std::string& path, std::string& out) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    out.clear();
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        out.append(buffer, got);
    }
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is only durable once the folder's entry is on disk too.
void syncFolder(const std::string& path) {
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

const rapidjson::Value* findMember(const rapidjson::Value& row, const char* key) {
    if (!row.IsObject()) {
        return nullptr;
    }
    const auto member = row.FindMember(key);
    return member == row.MemberEnd() ? nullptr : &member->value;
}

template <typename Int>
Int clampToInt(double value) {
    if (value <= static_cast<double>(std::numeric_limits<Int>::min())) {
        return std::numeric_limits<Int>::min();
    }
    if (value >= static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(value);
}

}  // namespace

bool MyUtilFiles::replaceFileWhole(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(::fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok) {
        ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    }
    if (!ok) {
        std::remove(temporary.c_str());
        return false;
    }
    syncFolder(path);
    return true;
}

std::string MyUtilFiles::getStringFromName(std::string name) {
    const std::string path = files()->fullPathForFilename(name);
    if (path.empty()) {
        return std::string();
    }
    std::string text = files()->getStringFromFile(path);
    if (isEncoding) {
        Scrambler::apply(text);
    }
    return text;
}

void MyUtilFiles::writeStringToFile(std::string name, std::string text) {
    tryWriteStringToFile(name, std::move(text));
}

bool MyUtilFiles::tryWriteStringToFile(const std::string& name, std::string text) {
    if (isEncoding) {
        Scrambler::apply(text);
    }
    return replaceFileWhole(getSavePath(name), text);
}

std::vector<std::string>* MyUtilFiles::splitString(std::string text, char separator) {
    auto* pieces = new std::vector<std::string>();
    size_t start = 0;
    size_t found = text.find(separator, start);
    while (found != std::string::npos) {
        pieces->push_back(text.substr(start, found - start));
        start = found + 1;
        found = text.find(separator, start);
    }
    pieces->push_back(text.substr(start));
    return pieces;
}

std::string MyUtilFiles::getSavePath(const std::string& name) {
    return files()->getWritablePath() + name;
}

bool MyUtilFiles::isSaveFileExist(const std::string& name) {
    return files()->isFileExist(getSavePath(name));
}

std::string MyUtilFiles::readSaveFile(const std::string& name) {
    std::string text;
    if (!readBytes(getSavePath(name), text)) {
        return std::string();
    }
    if (isEncoding) {
        Scrambler::apply(text);
    }
    return text;
}

bool MyUtilFiles::parseSaveText(const std::string& name, const std::string& text, SaveRoot root,
                                rapidjson::Document& document) {
    document.SetNull();
    if (text.empty()) {
        return false;
    }
    document.Parse(text.data(), text.size());
    const bool whole = !document.HasParseError() &&
                       (root == SaveRoot::Array ? document.IsArray() : document.IsObject());
    if (!whole) {
        document.SetNull();
        keepDamagedSaveFile(name);
    }
    return whole;
}

void MyUtilFiles::keepDamagedSaveFile(const std::string& name) {
    keepDamagedFile(getSavePath(name));
}

void MyUtilFiles::keepDamagedFile(const std::string& path) {
    std::string bytes;
    if (readBytes(path, bytes)) {
        replaceFileWhole(path + ".bad", bytes);
    }
}

bool MyUtilFiles::readJsonTable(const std::string& name, rapidjson::Document& document) {
    const std::string text = getStringFromName(name);
    document.Parse(text.data(), text.size());
    if (document.HasParseError()) {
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
    return value->IsInt() ? value->GetInt() : clampToInt<int>(value->GetDouble());
}

long long MyUtilFiles::getJsonInt64(const rapidjson::Value& row, const char* key) {
    const rapidjson::Value* value = findMember(row, key);
    if (value == nullptr || !value->IsNumber()) {
        return 0;
    }
    return value->IsInt64() ? value->GetInt64() : clampToInt<long long>(value->GetDouble());
}

double MyUtilFiles::getJsonDouble(const rapidjson::Value& row, const char* key) {
    const rapidjson::Value* value = findMember(row, key);
    return value != nullptr && value->IsNumber() ? value->GetDouble() : 0.0;
}

std::string MyUtilFiles::getJsonString(const rapidjson::Value& row, const char* key) {
    const rapidjson::Value* value = findMember(row, key);
    if (value == nullptr || !value->IsString()) {
        return std::string();
    }
    return std::string(value->GetString(), value->GetStringLength());
}
