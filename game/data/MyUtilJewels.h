#pragma once

#include <map>
#include <vector>

class JewelArrange;

// Jewel formations: static members of MyUtil.
class MyUtilJewels {
  public:
    // Formation id to its jewels; null until the first use.
    static std::map<int, std::vector<JewelArrange>>* jewelArrangeList;

    static void getJewelArrange();
    // A copy of a randomly chosen formation; the argument is not used. Empty when the table is.
    static std::vector<JewelArrange> getJewelArrangeVectorById(int id);
};
