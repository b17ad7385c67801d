#pragma once

#include <string>
#include <vector>

// One jewel of a sky-sprint formation.
class JewelArrange {
  public:
    // The jewels of one "idxy" cell, in order.
    static std::vector<JewelArrange> listFromCell(const std::string& idxy);

    // Horizontal position on the screen.
    int x = 0;
    // Sprint distance after which the jewel enters at the top of the screen.
    int y = 0;
    // 1 to 3; the battle makes the pickup of type kind + 5.
    int kind = 0;
    // Set by the battle on its own copy once the jewel has entered.
    bool placed = false;
};
