#pragma once

#include <string>

namespace engine {
class Node;
}

// Numbers drawn as rows of digit sprites from the digit sheets: one sprite per decimal digit,
// named stem + digit + ".png" (stem "num4_" gives "num4_7.png"), a single "0" for n <= 0.
namespace DigitRow {

// Most significant digit first, left to right from x `startX`, each at the summed widths of the
// sprites before it (anchored at their left edge). Answers the x after the last digit.
float addLeftToRight(engine::Node* holder, const std::string& stem, long long n, float startX = 0);

// Units digit at x 0, each higher digit left of it at minus the summed widths of the digits
// already placed (centre anchors), so the number ends at x 0. Answers the summed width.
float addRightToLeft(engine::Node* holder, const std::string& stem, long long n);

}  // namespace DigitRow
