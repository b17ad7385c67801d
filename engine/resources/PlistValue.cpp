/*
 * Builds property list values through the make functions, each of which sets the type tag and the
 * one field that goes with it, and reads them back through accessors that check the tag first. A
 * mismatch gives a shared null, an empty container or the caller's fallback, so lookups can be
 * chained: value["a"]["b"] with no "a" ends in null.
 */
#include "engine/resources/PlistValue.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace engine {

namespace {

// A function static, so the reference that operator[] hands out stays valid for the caller.
const PlistValue& nullValue() {
    static const PlistValue value;
    return value;
}

// The whole text must be a number: "12" passes, while "12px", "12 " and "" fail. On "12px" `out`
// has still been set to 12, so callers look at the result first.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0';
}

// A real as an integer: truncated toward zero and clamped to the 64-bit range; NaN has none.
int64_t truncated(double number, int64_t fallback) {
    if (std::isnan(number)) {
        return fallback;
    }
    // As a double this literal rounds up to 2^63, one more than the largest int64_t, so the test
    // catches the first value that the cast below could not hold.
    if (number >= 9223372036854775807.0) {
        return std::numeric_limits<int64_t>::max();
    }
    if (number <= -9223372036854775808.0) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(number);
}

}  // namespace

PlistValue PlistValue::makeDict(Dict entries) {
    PlistValue value;
    value.type_ = Type::Dict;
    value.dict_ = std::move(entries);
    return value;
}

PlistValue PlistValue::makeArray(Array items) {
    PlistValue value;
    value.type_ = Type::Array;
    value.array_ = std::move(items);
    return value;
}

PlistValue PlistValue::makeString(std::string text) {
    PlistValue value;
    value.type_ = Type::String;
    value.text_ = std::move(text);
    return value;
}

PlistValue PlistValue::makeInteger(int64_t number) {
    PlistValue value;
    value.type_ = Type::Integer;
    value.integer_ = number;
    return value;
}

PlistValue PlistValue::makeReal(double number) {
    PlistValue value;
    value.type_ = Type::Real;
    value.real_ = number;
    return value;
}

PlistValue PlistValue::makeBoolean(bool flag) {
    PlistValue value;
    value.type_ = Type::Boolean;
    value.boolean_ = flag;
    return value;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (type_ != Type::Dict) {
        return nullValue();
    }
    auto found = dict_.find(key);
    return found == dict_.end() ? nullValue() : found->second;
}

bool PlistValue::hasKey(const std::string& key) const {
    return type_ == Type::Dict && dict_.count(key) > 0;
}

const PlistValue::Dict& PlistValue::asDict() const {
    static const Dict empty;
    return type_ == Type::Dict ? dict_ : empty;
}

const PlistValue::Array& PlistValue::asArray() const {
    static const Array empty;
    return type_ == Type::Array ? array_ : empty;
}

double PlistValue::asDouble(double fallback) const {
    switch (type_) {
        case Type::Real:
            return real_;
        case Type::Integer:
            // Beyond 2^53 a double cannot hold every integer, so the lowest digits may change.
            return static_cast<double>(integer_);
        case Type::String: {
            double number = 0.0;
            return parseNumber(text_, number) ? number : fallback;
        }
        default:
            return fallback;
    }
}

int64_t PlistValue::asInteger(int64_t fallback) const {
    switch (type_) {
        case Type::Integer:
            return integer_;
        case Type::Real:
            return truncated(real_, fallback);
        case Type::String: {
            double number = 0.0;
            // The text goes through a double: "2.7" gives 2, and "9007199254740993" gives
            // 9007199254740992.
            return parseNumber(text_, number) ? truncated(number, fallback) : fallback;
        }
        default:
            return fallback;
    }
}

bool PlistValue::asBool(bool fallback) const {
    switch (type_) {
        case Type::Boolean:
            return boolean_;
        case Type::Integer:
            return integer_ != 0;
        case Type::String:
            // The match is exact, so "True" or "yes" gives the fallback.
            if (text_ == "true" || text_ == "1") {
                return true;
            }
            if (text_ == "false" || text_ == "0") {
                return false;
            }
            return fallback;
        default:
            return fallback;
    }
}

// Numbers and booleans are not turned into text: an Integer 5 gives the fallback.
std::string PlistValue::asString(const std::string& fallback) const {
    return type_ == Type::String ? text_ : fallback;
}

}  // namespace engine
