#pragma once

// One row of a gift list.
struct EveryDayModel {
    int id = 0;
    int type = 0;
    int num = 0;
    int pid = 0;
};
