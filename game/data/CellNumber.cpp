/*
 * Reads a number from the start of a cell text by scanning its characters, without exceptions or
 * error results. Both readers skip blanks and take one optional sign. After that toInt accumulates
 * digits itself, while toFloat only measures the number and leaves the conversion to strtof.
 */
#include "game/data/CellNumber.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace CellNumber {
namespace {

// The cast matters: isdigit is undefined for a negative char, which a byte above 127 can be.
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Index just past the leading blanks.
size_t skipBlanks(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
        ++i;
    }
    return i;
}

}  // namespace

int toInt(const std::string& text) {
    size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Held at INT_MAX + 1 after each digit, so a long run of digits can't overflow the wider
        // type. The extra 1 lets "-2147483648" come out exactly; without a minus sign, the check
        // below brings it down to INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

float toFloat(const std::string& text) {
    const size_t start = skipBlanks(text);
    size_t i = start;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            ++digits;
        }
    }
    // Digits on either side of the point count, so "-.5" reads as -0.5, while "-" or "." alone
    // gives 0.
    if (digits == 0) {
        return 0.0f;
    }
    // Only the prefix goes to strtof, so exponents and hex forms never count.
    const std::string number = text.substr(start, i - start);
    return std::strtof(number.c_str(), nullptr);
}

}  // namespace CellNumber
