#pragma once

// One level row of a part family's upgrade table. Usually only one of attack, hp and time is set,
// according to the part kind.
struct PlaneUpData {
    int fid = 0;
    int lv = 0;
    int attack = 0;
    int hp = 0;
    int show_value = 0;
    int time = 0;
};
