/*
 * Finds character boundaries in UTF-8 text and inserts line breaks at them.
 */
#include "game/menu/TextBreaks.h"

namespace TextBreaks {

namespace {

// Continuation bytes have the bit form 10xxxxxx, which no first byte of a character has.
bool continuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::size_t characterStart(const std::string& text, std::size_t position) {
    if (position >= text.size()) {
        return text.size();
    }
    while (position > 0 && continuationByte(text[position])) {
        --position;
    }
    return position;
}

std::size_t characterEnd(const std::string& text, std::size_t from) {
    std::size_t end = from + 1;
    while (end < text.size() && continuationByte(text[end])) {
        ++end;
    }
    return end < text.size() ? end : text.size();
}

// With `first` at 40, 100 plain ASCII bytes break at 40 and 80, and 160 ends the loop. Zero would
// never grow, so it breaks nothing.
std::string doubling(std::string text, std::size_t first) {
    for (std::size_t position = first; position > 0 && position < text.size(); position *= 2) {
        text.insert(characterStart(text, position), 1, '\n');
    }
    return text;
}

std::string everyRow(std::string text, std::size_t rowBytes) {
    std::size_t position = rowBytes;
    while (rowBytes > 0 && text.size() > position) {
        const std::size_t at = characterStart(text, position);
        text.insert(at, 1, '\n');
        // Steps over the break itself: after one at 51, 51-byte rows try 103 next.
        position = at + 1 + rowBytes;
    }
    return text;
}

}  // namespace TextBreaks
