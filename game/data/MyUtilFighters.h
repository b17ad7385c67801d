#pragma once

#include <map>
#include <vector>

#include "game/data/FighterModel.h"
#include "game/data/PlaneUpData.h"

// Fighter dictionary and upgrade tables: static members of MyUtil. Each table is loaded on first
// use and owns its records until the process ends.
class MyUtilFighters {
  public:
    static void getWPListInfo();
    static std::map<int, FighterModel*>* getWeapons();
    // Null for a fid the dictionary does not hold.
    static FighterModel* getWPById(int fid);

    // The lookups answer 0 where their table has no row.
    static int getOpGoldlByLevel(int lv);
    // Rows are looked up in the family of fid (fid / 10 * 10): 101 to 103 use the rows of 100.
    static int getPlaneUpDataByIdAndLevel(int fid, int lv);
    static int getPlaneUpShowDataByIdAndLevel(int fid, int lv);
    static int getOpLevelByStar(int star);
    static int getOpNumberByStar(int star);
    // Whether the star table has a row for the rank: a rank without one has no requirement to
    // meet, not a requirement of 0. A row whose "starVal" is damaged is no row.
    static bool hasStarRow(int star);

    static std::map<int, std::vector<int>>* getPlaneGrowUp();

    // fid -> dictionary record.
    static std::map<int, FighterModel*>* weaponP;
    // Level -> upgrade gold.
    static std::map<int, int>* lvUpGold;
    // Family fid -> its level rows in file order.
    static std::map<int, std::vector<PlaneUpData>>* planeUpData;
    // Star rank -> level cap.
    static std::map<int, int>* lvMax;
    // Star rank -> star value needed.
    static std::map<int, int>* lvUpMax;
    // Part id -> growth values.
    static std::map<int, std::vector<int>>* planeGrowUp;
};
