#pragma once

// A fighter part the player owns, as kept in "tb_fighter0.json".
struct OwnedFighter {
    int fid = 0;
    int isEquip = 0;
    int curLv = 0;
    int ptype = 0;
    int star = 0;
    int ftime = 0;
    int chance = 0;
    int hpb = 0;
};
