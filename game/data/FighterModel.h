#pragma once

#include <string>
#include <vector>

// One fighter part of the fighter dictionary.
struct FighterModel {
    int fid = 0;
    std::string name;
    int img = 0;
    std::string anin;
    int ptype = 0;
    int element = 0;
    int star = 0;
    int atk = 0;
    int hp = 0;
    // Barrage ids by fire rating (rating - 1).
    std::vector<int> bLv;
    int ftime = 0;
    int chance = 0;
    int hpb = 0;
    std::string feature;
    std::string explain;
    // On a host body: the wingmen's offset from it.
    int lgx = 0;
    int lgy = 0;
};
