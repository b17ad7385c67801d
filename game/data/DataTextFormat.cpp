/*
 * Expands a pattern in one pass from left to right, looking one character ahead at each '%'. The
 * returning form runs the in-place one on a fresh string. With the single value 15, "+%d%% %s"
 * becomes "+15% %s".
 */
#include "game/data/DataTextFormat.h"

std::string fillDataText(const std::string& pattern, std::initializer_list<int> values) {
    std::string text;
    fillDataTextInto(text, pattern, values);
    return text;
}

// `text` must not be the same string as `pattern`, since it is emptied before the pattern is read.
void fillDataTextInto(std::string& text, const std::string& pattern,
                      std::initializer_list<int> values) {
    text.clear();
    text.reserve(pattern.size() + 8 * values.size());
    const int* next = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // At the last character the '\0' matches neither case, so a trailing '%' is copied as it
        // is.
        const char following = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c == '%' && following == '%') {
            text += '%';
            ++i;
        } else if (c == '%' && following == 'd' && next != values.end()) {
            text += std::to_string(*next++);
            ++i;
        } else {
            text += c;
        }
    }
}
