#pragma once

#include <vector>

#include "rapidjson/fwd.h"

class WuQiHz;

// Boss weapon sets: static members of MyUtil. Both files are read afresh on every call.
class MyUtilBossWeapons {
  public:
    // The parts of weapon set `id`, each the list of its forms in order; empty when no set has the
    // id. A set defined twice gives the parts of both.
    static std::vector<std::vector<WuQiHz>> getWuQiHzById(int id);
    // Fills the weapon fields of `hz`; leaves it unchanged when no weapon has the id.
    static void getWuQiWpById(int wpid, WuQiHz& hz);

  private:
    static void fillFromWeapons(const rapidjson::Value& weapons, int wpid, WuQiHz& hz);
};
