#pragma once

#include <map>
#include <string>

#include "game/data/BackgroudModel.h"

// Stage backgrounds: static members of MyUtil. Both tables are built on first use and own their
// entries until the process ends.
class MyUtilBackgrounds {
  public:
    static void getBgInfo();
    // A copy of the picture's path ("bg/" + name + extension); empty for an unknown id.
    static std::string getBgById(int bg_id);

    static void getBackgroudListInfo();
    // The shared record; null for an unknown id.
    static BackgroudModel* getBackgroudById(int bg);
    static int getBackgroudSize();

    // Picture id -> picture path.
    static std::map<int, std::string>* bgList;
    // Background id -> record.
    static std::map<int, BackgroudModel*>* backgroundList;
};
