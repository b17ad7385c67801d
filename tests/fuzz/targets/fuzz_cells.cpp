// Cell numbers and lists: the input is one cell's text, read as numbers, cut at every separator
// the tables use, and read as a jewel formation.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/CellList.h"
#include "game/data/CellNumber.h"
#include "game/data/JewelArrange.h"
#include "game/data/MyUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CellNumber::toInt(text);
    CellNumber::toFloat(text);
    for (const char separator : {';', ',', '#'}) {
        const CellList cells(text, separator);
        cells.ints();
        for (size_t i = 0; i <= cells.size(); ++i) {
            cells.at(i);
            cells.intAt(i);
            cells.floatAt(i);
        }
        const std::unique_ptr<std::vector<std::string>> pieces(
            MyUtil::splitString(text, separator));
        if (pieces->size() != cells.size()) {
            __builtin_trap();
        }
    }
    JewelArrange::listFromCell(text);
    return 0;
}
