#pragma once

#include <map>
#include <vector>

// Fighter attack and level additions: static members of MyUtil.
class MyUtilFighterAttack {
  public:
    // Fighter id to the attack increase in percent per fire rating (position 0 for rating 1).
    static std::map<int, std::vector<int>>* addtionList;
    // Fighter id to the values of the level table; the four are filled together on first use.
    static std::map<int, int>* lvUpList;
    static std::map<int, int>* chanceList;
    static std::map<int, int>* hpbList;
    static std::map<int, std::vector<int>>* opAddtionList;

    // Null for a fighter the table lacks.
    static std::vector<int>* getAddtionById(int fid);
    // The level table's lookups give 0 for a fighter the table lacks.
    static int getLvUpById(int fid);
    static int getChanceById(int fid);
    static int getHpbById(int fid);
    // The addition for star 1 to 4; 0 for another star, a fighter the table lacks or a star its
    // list does not reach.
    static int getOpAddtionById(int fid, int star);

  private:
    static void loadLevelTable();
};
