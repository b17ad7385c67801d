#pragma once

#include "Equipment.h"

// An escort plane of the player's plane: the left one (tag 301) or the right one (tag 302),
// whose fire and animations are mirrored. It fires on its own timer.
class Wingman : public Equipment {
  public:
    // Never null.
    static Wingman* createWithFid(int fid, int atkK);

    bool init() override;
    void OpenAtk() override;
    void CloseAtk() override;
    engine::Armature* getShowSprite() override { return showSprite; }
    void setShowSprite(engine::Armature* sprite) override { showSprite = sprite; }
    void refresh() override;
    virtual float getAtk_k() { return atk_k; }
    virtual void setAtk_k(float factor) { atk_k = factor; }

    void Ordinary();
    void OrdinaryToErupting();
    void Erupting();
    void EruptingToOrdinary();
    void GoBallistic();
    void Recovery();

    void FireStarter(float dt);

    void updateAtk();
    float getAtk() { return atk * atk_k; }
    void setAtk(float value) { atk = value; }

    engine::Armature* showSprite = nullptr;
    float atk = 0;
    float atk_k = 0;

  protected:
    Wingman() = default;

  private:
    // The right escort plays the mirrored movements, except escort 203.
    bool playsMirrored() const;
    void playState(int movement);
    // Reacts to the end of the movements that lead into the next state.
    void setStateChaining(bool mirroredNamesToo);
};
