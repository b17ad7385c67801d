#pragma once

// The gold value of the bag entries chosen for sale, and their sale. Prices times counts are
// worked in 64 bits and summed saturating, so that no count a save holds can overflow them.
namespace BagSale {

// Price times number over the selected entries of every package type.
long long selectedValue();
// Clears the selected flag of every bag entry.
void clearSelections();
// Takes the selected entries out of the bag and saves it; `value` is what they were worth. False,
// with the bag as it was, when the bag could not be saved.
bool sellSelected(long long& value);

}  // namespace BagSale
