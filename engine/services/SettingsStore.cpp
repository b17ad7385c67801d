/*
 * Holds typed settings in a map that is filled from a JSON file on first use and written back as
 * one flat object. Getters and setters both load the file first, the getters through find(). A
 * setter changes memory only, and flush() hands the whole map to SaveStore. A getter returns the
 * caller's default when the key is absent or its stored type can't be converted.
 */
#include "engine/services/SettingsStore.h"

#include "engine/base/ResetRegistry.h"
#include "engine/resources/DurableFile.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SaveStore.h"

#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

namespace engine {

namespace {

std::unique_ptr<SettingsStore>& instanceSlot() {
    static std::unique_ptr<SettingsStore> instance;
    return instance;
}

// Reads the file's root object: a scalar member is kept under its key, anything nested is skipped,
// and a root that is not an object stops the parse. The parse is iterative, so no nesting can
// exhaust the stack.
template <class Values>
class SettingsFileReader
    : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, SettingsFileReader<Values>> {
  public:
    explicit SettingsFileReader(Values& values) : values_(values) {}

    bool StartObject() { return enter(); }
    // An array is accepted only inside the root object; at depth 0 the false return ends the parse
    // with an error.
    bool StartArray() { return depth_ > 0 && enter(); }
    bool EndObject(rapidjson::SizeType) { return leave(); }
    bool EndArray(rapidjson::SizeType) { return leave(); }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        if (depth_ == 1) {
            key_.assign(text, length);
        }
        return true;
    }
    // A null member is accepted but not stored, so its key reads as the default.
    bool Null() { return depth_ > 0; }
    bool Bool(bool value) { return keep(value); }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        return keep(std::string(text, length));
    }
    // Numbers come as their text: integers in range stay integers, the rest is read at full
    // precision, and a number beyond the double range is not kept, so it reads as the default.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const std::string number(text, length);
        // Text without a point or exponent is tried as an integer: 5 is kept as int, 5.0 as
        // double. 3000000000 fits a long long but not an int, so it falls through and is kept as a
        // double.
        if (number.find_first_of(".eE") == std::string::npos) {
            // strtoll reports overflow through errno and never clears it, so an old error would
            // otherwise be taken for this number's.
            errno = 0;
            const long long whole = std::strtoll(number.c_str(), nullptr, 10);
            if (errno == 0 && whole >= INT_MIN && whole <= INT_MAX) {
                return keep(static_cast<int>(whole));
            }
        }
        const double value = std::strtod(number.c_str(), nullptr);
        // A number such as 1e999 becomes infinity and is passed over; returning depth_ > 0 lets
        // the parse go on with the other members.
        return std::isfinite(value) ? keep(value) : depth_ > 0;
    }

  private:
    bool enter() {
        ++depth_;
        return true;
    }
    bool leave() {
        --depth_;
        return true;
    }
    template <class Scalar>
    bool keep(Scalar value) {
        // Depth 1 means directly inside the root object. If a key appears twice with scalar
        // values, the later one wins.
        if (depth_ == 1) {
            values_[key_] = std::move(value);
        }
        return depth_ > 0;
    }

    Values& values_;
    std::string key_;
    long depth_ = 0;
};

// Truncates toward zero, so 2147483647.9 still gives 2147483647. The bounds are checked first
// because casting a double outside the int range is undefined behaviour.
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
    // Set before reading, so a missing, empty or damaged file is tried only once and the store
    // then starts empty.
    _loaded = true;
    const std::string path = filePath();
    std::string text;
    if (!SaveStore::getInstance()->read(path, text) || text.empty()) {
        return;
    }
    // Parsed into a local map, so a file that breaks off halfway leaves no partial settings in
    // _values.
    std::map<std::string, Value> values;
    SettingsFileReader<std::map<std::string, Value>> handler(values);
    rapidjson::StringStream stream(text.c_str());
    rapidjson::Reader reader;
    // Numbers reach RawNumber() only with the numbers-as-strings flag. Without it they would go to
    // the base handler's defaults, which accept them and store nothing.
    constexpr unsigned kFlags =
        rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    if (reader.Parse<kFlags>(stream, handler).IsError()) {
        // The next flush replaces the file: keep the damaged one as every save is kept.
        DurableFile::keepDamagedCopy(path);
        return;
    }
    _values = std::move(values);
}

// Returns null for an absent key. The pointer leads into _values and is meant for immediate use.
const SettingsStore::Value* SettingsStore::find(const std::string& key) {
    loadOnce();
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

// Bools are not converted: a stored 1 is an int and gives the default here.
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
    // A stored 2.9 reads as 2, while a double outside the int range gives the default.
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
    // Loading must come before the write; a later first load would replace _values and lose the
    // new value.
    loadOnce();
    _values[key] = value;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    loadOnce();
    _values[key] = value;
}

// Widening to double is exact, so the cast in getFloatForKey() gives back the same float.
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

bool SettingsStore::canFlush() {
    return SaveStore::getInstance()->writable(filePath());
}

bool SettingsStore::flush() {
    // Without this, flushing a store not yet used would stage an empty object over the saved
    // settings. Null and nested members skipped by the load are not written back.
    loadOnce();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : _values) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        // The type survives a reload because an int is written without a decimal point, while a
        // double of 5 is written as 5.0.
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

    return SaveStore::getInstance()->stage(filePath(),
                                           std::string(buffer.GetString(), buffer.GetSize()));
}

}  // namespace engine
