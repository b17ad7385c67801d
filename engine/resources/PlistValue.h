#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// One value of a property list: a dictionary, an array or a scalar. Lookups of a missing key or
// of the wrong kind give the caller's fallback, so readers of loosely written files stay short.
class PlistValue {
  public:
    enum class Type { Null, Dict, Array, String, Integer, Real, Boolean };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    static PlistValue makeDict(Dict entries);
    static PlistValue makeArray(Array items);
    static PlistValue makeString(std::string text);
    static PlistValue makeInteger(int64_t number);
    static PlistValue makeReal(double number);
    static PlistValue makeBoolean(bool flag);

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }

    // Null when this is not a dictionary or has no such key.
    const PlistValue& operator[](const std::string& key) const;
    bool hasKey(const std::string& key) const;
    const Dict& asDict() const;
    const Array& asArray() const;

    // Numbers convert into each other; strings holding a number convert too, as packers write
    // numbers either way. Anything else gives the fallback.
    double asDouble(double fallback = 0.0) const;
    int64_t asInteger(int64_t fallback = 0) const;
    bool asBool(bool fallback = false) const;
    std::string asString(const std::string& fallback = "") const;

  private:
    Type type_ = Type::Null;
    Dict dict_;
    Array array_;
    std::string text_;
    double real_ = 0.0;
    int64_t integer_ = 0;
    bool boolean_ = false;
};

}  // namespace engine
