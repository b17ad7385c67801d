/*
 * Turns values into text and appends them to one string as key=value pairs, in the order of the
 * calls. Each typed add() formats its value and ends up in the string overload, which alone writes
 * to the text. Keys and values go in as given, without quotes.
 */
#include "engine/base/DumpFields.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string DumpFields::formatNumber(double value) {
    char buffer[64];
    // Rounding to cents first keeps -0.001 from printing as "-0.00".
    double rounded = std::round(value * 100.0) / 100.0;
    // Not a no-op: -0.0 compares equal to 0.0, so this swaps a negative zero for a positive one.
    if (rounded == 0.0) {
        rounded = 0.0;
    }
    // snprintf stays within the buffer and cuts off a number too long for it.
    std::snprintf(buffer, sizeof(buffer), "%.2f", rounded);
    return buffer;
}

void DumpFields::add(const std::string& key, const std::string& value) {
    _text += ' ';
    _text += key;
    _text += '=';
    _text += value;
}

// Without this overload a string literal would choose the bool one, as pointer to bool beats a
// conversion to std::string. A null pointer prints as an empty value.
void DumpFields::add(const std::string& key, const char* value) {
    add(key, std::string(value != nullptr ? value : ""));
}

void DumpFields::add(const std::string& key, float value) {
    add(key, formatNumber(value));
}

void DumpFields::add(const std::string& key, double value) {
    add(key, formatNumber(value));
}

void DumpFields::add(const std::string& key, int value) {
    add(key, std::to_string(value));
}

void DumpFields::add(const std::string& key, long value) {
    add(key, std::to_string(value));
}

void DumpFields::add(const std::string& key, unsigned int value) {
    add(key, std::to_string(value));
}

void DumpFields::add(const std::string& key, bool value) {
    add(key, std::string(value ? "true" : "false"));
}

void DumpFields::add(const std::string& key, const Vec2& value) {
    add(key, "(" + formatNumber(value.x) + "," + formatNumber(value.y) + ")");
}

void DumpFields::add(const std::string& key, const Size& value) {
    add(key, formatNumber(value.width) + "x" + formatNumber(value.height));
}

void DumpFields::add(const std::string& key, const Rect& value) {
    add(key, "(" + formatNumber(value.origin.x) + "," + formatNumber(value.origin.y) + "," +
                 formatNumber(value.size.width) + "," + formatNumber(value.size.height) + ")");
}

void DumpFields::add(const std::string& key, const Color3B& value) {
    // Decimal components despite the hash sign: orange prints as "#255,127,0".
    add(key, "#" + std::to_string(value.r) + "," + std::to_string(value.g) + "," +
                 std::to_string(value.b));
}

}  // namespace engine
