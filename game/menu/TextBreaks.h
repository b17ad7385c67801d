#pragma once

#include <cstddef>
#include <string>

// Line breaks put into UTF-8 texts at byte positions, each moved back to the start of the
// character it would cut, so that no break ever splits a character.
namespace TextBreaks {

// The start of the character that holds byte `position`; the text's length for a position at or
// past its end.
std::size_t characterStart(const std::string& text, std::size_t position);
// The end of the character that starts at byte `from`: where the next one starts.
std::size_t characterEnd(const std::string& text, std::size_t from);

// Breaks at `first`, then at twice that, four times ... (in the lengthened text) while the
// position lies inside the text.
std::string doubling(std::string text, std::size_t first);
// A break after every `rowBytes` bytes of text, never at the very end.
std::string everyRow(std::string text, std::size_t rowBytes);

}  // namespace TextBreaks
