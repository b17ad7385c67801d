#pragma once

#include <string>

// Numbers inside the tables' list cells are read from their leading decimal digits: optional
// blanks, a sign, digits and (for floats) a fraction. A text without a leading number reads as 0.
namespace CellNumber {

int toInt(const std::string& text);
float toFloat(const std::string& text);

}  // namespace CellNumber
