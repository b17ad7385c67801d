#pragma once

#include <map>

#include "game/data/ChargeModel.h"

// Pack catalogue: static members of MyUtil.
class MyUtilPacks {
  public:
    // Pack id to pack, loaded from "dic_buy.json" on the first call and kept for the process.
    static std::map<int, ChargeModel*>* getChargeMap();

    static std::map<int, ChargeModel*>* charingMap;
};
