#pragma once

#include <string>

// One item of the item dictionary. The bag points at these records, so `number` is the bag's
// count of the item (0 while the bag does not hold it).
class PackageModel {
  public:
    int pid = 0;
    std::string icon;
    std::string name;
    int ptype = 0;
    // 1 an item, 2 a skill or a star soul.
    int type = 0;
    int price = 0;
    std::string explain;
    int number = 0;
    bool selected = false;
};
