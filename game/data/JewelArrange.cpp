#include "game/data/JewelArrange.h"

#include "game/data/CellList.h"
#include "game/data/ClampedInt.h"

namespace {

// The file's y counts down from the top of a 600-point formation.
constexpr int kFormationHeight = 600;

}  // namespace

std::vector<JewelArrange> JewelArrange::listFromCell(const std::string& idxy) {
    std::vector<JewelArrange> jewels;
    for (const std::string& item : CellList(idxy, ';')) {
        const CellList values(item, ',');
        JewelArrange jewel;
        jewel.kind = values.intAt(0);
        jewel.x = values.intAt(1);
        jewel.y = ClampedInt::difference(kFormationHeight, values.intAt(2));
        jewels.push_back(jewel);
    }
    return jewels;
}
