#pragma once

#include <string>

#include "engine/base/RefVector.h"
#include "game/data/Items.h"

// One pack of the pack catalogue; holds one reference on each entry of its contents.
struct ChargeModel {
    std::string name;
    engine::RefVector<Items> gpsid;
    std::string info2;
    std::string info1;
    std::string info3;
    int id = 0;
    int col = 0;
    double amount = 0.0;
    int num = 0;
    std::string title;
    int gold = 0;
};
