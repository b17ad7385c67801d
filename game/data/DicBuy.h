#pragma once

#include <map>
#include <string>

// One gift pack of the gift screen: gold, items and skills, a title and a price.
class DicBuy final {
  public:
    virtual int getID() const;
    virtual void setID(int value);
    virtual int getGold() const;
    virtual void setGold(int value);
    virtual float getAmount() const;
    virtual void setAmount(float value);
    virtual std::string getName() const;
    virtual void setName(std::string value);
    virtual std::string getInfo1() const;
    virtual void setInfo1(std::string value);
    virtual std::string getInfo2() const;
    virtual void setInfo2(std::string value);
    virtual std::string getInfo3() const;
    virtual void setInfo3(std::string value);

  private:
    int id = 0;
    int gold = 0;
    float amount = 0.0f;
    std::string name;

  public:
    // Item id to count, and skill id to count; 9999 stands for a random pick.
    std::map<int, int> pnum;
    std::map<int, int> snum;

  private:
    std::string info1;
    std::string info2;
    std::string info3;
};
