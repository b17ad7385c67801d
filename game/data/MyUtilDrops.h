#pragma once

#include <map>

#include "game/data/PropDropModel.h"

// Drop tables: static members of MyUtil. The table owns its records until the process ends.
class MyUtilDrops {
  public:
    static void getPropDropList();
    // Null for an id the table lacks.
    static PropDropModel* getPropDropById(int id);
    // One pickup kind drawn from drop table `id` with rand(); 0 (no drop) for an unknown id or a
    // table without kinds.
    static int getPropTypeById(int id);
    // Chooses between pickups by which elements the player's parts have.
    static int getShowId(bool flag);

    static std::map<int, PropDropModel*>* propDropList;
};
