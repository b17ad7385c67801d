#pragma once

#include "game/battle/player/Equipment.h"

// The armour of the player's plane (tag 304): fires nothing; its blood is the plane's hit
// points.
class Armor : public Equipment {
  public:
    // Never null.
    static Armor* createWithFid(int fid);

    bool init() override;
    virtual float getblood() { return blood; }
    virtual void setblood(float value) { blood = value; }

    // Hit points of the record and the piece's level.
    void updateHp();

    float blood = 0;

  protected:
    Armor() = default;
};
