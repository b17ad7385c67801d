#pragma once

#include <string>

// Checks the tables of the menus, the hangar and the rewards as the content pack holds them:
// every row has its fields with their types; every reward has the type 1 (item) or 2 (skill), a
// count above 0 and an id the pack knows; every pack a screen opens is in the catalogue; and
// where two tables describe one thing (a gift row and the pack it sells, a piece and its star
// souls) they agree. The game reads a missing or mistyped field as 0 or as an empty text, so
// without the check such a table plays on with rewards of nothing.
class TableCheck {
  public:
    // The first damaged piece, named by its file, row and field; empty when whole.
    static std::string firstDamaged();
};
