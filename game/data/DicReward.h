#pragma once

#include <map>

// One gift of the online-gift chain: its gold, items and skills, and the countdown before it can be
// claimed.
class DicReward final {
  public:
    virtual int getID() const;
    virtual void setID(int value);
    virtual int getGold() const;
    virtual void setGold(int value);
    virtual int getTime() const;
    virtual void setTime(int value);

  private:
    int id = 0;
    int gold = 0;
    int time = 0;

  public:
    // At most one pair each: item id to count, skill id to count.
    std::map<int, int> pnum;
    std::map<int, int> snum;
};
