#pragma once

#include "game/battle/player/Equipment.h"

// The side weapon of the player's plane (tag 303): no visual of its own, it fires from the
// body's visual on its own timer.
class DeputyWeapons : public Equipment {
  public:
    // Never null.
    static DeputyWeapons* createWithFid(int fid, int atkK);
    // A side weapon without record, for callers that set it up themselves.
    static DeputyWeapons* create();

    bool init() override;
    void OpenAtk() override;
    void CloseAtk() override;
    engine::Vec2 getShootPoint() override;
    virtual float getAtk_k() { return atk_k; }
    virtual void setAtk_k(float factor) { atk_k = factor; }

    void FireStarter(float dt);

    void updateAtk();
    float getAtk() { return atk * atk_k; }
    void setAtk(float value) { atk = value; }

    float atk = 0;
    float atk_k = 0;

  protected:
    DeputyWeapons() = default;

  private:
};
