#include "engine/services/SettingsStore.h"

#include "engine/base/ResetRegistry.h"
#include "engine/resources/FileUtils.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <memory>

namespace engine {

namespace {

std::unique_ptr<SettingsStore>& instanceSlot() {
    static std::unique_ptr<SettingsStore> instance;
    return instance;
}

std::string readWholeFile(const std::string& path) {
    std::string text;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return text;
    }
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, count);
    }
    std::fclose(file);
    return text;
}

bool writeFileDurably(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fflush(file) == 0 && written;
    written = fsync(fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    return written;
}

int toInteger(double value, int fallback) {
    if (std::isnan(value) || value >= 2147483648.0 || value <= -2147483649.0) {
        return fallback;
    }
    return static_cast<int>(value);
}

}  // namespace

SettingsStore* SettingsStore::getInstance() {
    std::unique_ptr<SettingsStore>& slot = instanceSlot();
    if (!slot) {
        slot.reset(new SettingsStore());
        ResetRegistry::add(&SettingsStore::reset);
    }
    return slot.get();
}

void SettingsStore::reset() {
    instanceSlot().reset();
}

std::string SettingsStore::filePath() const {
    return FileUtils::getInstance()->getWritablePath() + kFileName;
}

void SettingsStore::loadOnce() {
    if (_loaded) {
        return;
    }
    _loaded = true;
    const std::string text = readWholeFile(filePath());
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        return;
    }
    for (const auto& member : document.GetObject()) {
        std::string key(member.name.GetString(), member.name.GetStringLength());
        const rapidjson::Value& value = member.value;
        if (value.IsBool()) {
            _values[key] = value.GetBool();
        } else if (value.IsInt()) {
            _values[key] = value.GetInt();
        } else if (value.IsNumber()) {
            _values[key] = value.GetDouble();
        } else if (value.IsString()) {
            _values[key] = std::string(value.GetString(), value.GetStringLength());
        }
    }
}

const SettingsStore::Value* SettingsStore::find(const std::string& key) {
    loadOnce();
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* value = find(key);
    const bool* stored = value != nullptr ? std::get_if<bool>(value) : nullptr;
    return stored != nullptr ? *stored : defaultValue;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* value = find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (const int* stored = std::get_if<int>(value)) {
        return *stored;
    }
    if (const double* stored = std::get_if<double>(value)) {
        return toInteger(*stored, defaultValue);
    }
    return defaultValue;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue) {
    const Value* value = find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (const double* stored = std::get_if<double>(value)) {
        return *stored;
    }
    if (const int* stored = std::get_if<int>(value)) {
        return *stored;
    }
    return defaultValue;
}

std::string SettingsStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) {
    const Value* value = find(key);
    const std::string* stored = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return stored != nullptr ? *stored : defaultValue;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    loadOnce();
    _values[key] = value;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    loadOnce();
    _values[key] = value;
}

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    setDoubleForKey(key, value);
}

void SettingsStore::setDoubleForKey(const std::string& key, double value) {
    loadOnce();
    _values[key] = value;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    loadOnce();
    _values[key] = value;
}

bool SettingsStore::flush() {
    loadOnce();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : _values) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (const bool* b = std::get_if<bool>(&value)) {
            writer.Bool(*b);
        } else if (const int* i = std::get_if<int>(&value)) {
            writer.Int(*i);
        } else if (const double* d = std::get_if<double>(&value)) {
            // JSON has no infinities or NaN; such a value is stored as 0 rather than lost.
            writer.Double(std::isfinite(*d) ? *d : 0.0);
        } else {
            const std::string& s = std::get<std::string>(value);
            writer.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
        }
    }
    writer.EndObject();

    const std::string finalPath = filePath();
    const std::string temporaryPath = finalPath + ".tmp";
    if (!writeFileDurably(temporaryPath, std::string(buffer.GetString(), buffer.GetSize()))) {
        std::remove(temporaryPath.c_str());
        return false;
    }
    if (std::rename(temporaryPath.c_str(), finalPath.c_str()) != 0) {
        std::remove(temporaryPath.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
