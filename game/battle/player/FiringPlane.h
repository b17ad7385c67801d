#pragma once

#include "game/battle/player/Equipment.h"

// A plane of the player's fighter with a visual of its own, the body or an escort: plays the
// fighter's state movements on it and fires the barrage of the current fire rating, or a super
// skill's, on its fire timer.
class FiringPlane : public Equipment {
  public:
    void CloseAtk() override;
    engine::Armature* getShowSprite() override { return showSprite; }
    void setShowSprite(engine::Armature* sprite) override { showSprite = sprite; }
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
    FiringPlane() = default;

    // Plays the state's movement "anin_<state>" on the visual.
    virtual void playState(int state);
    // Reacts to the end of the movements that lead into the next state; with
    // `mirroredNamesToo` to the mirrored escort's names of them as well.
    void chainStates(bool mirroredNamesToo);

  private:
    // The barrages this plane switches to during a super skill.
    virtual const SkillBarrages& skillBarrages() const = 0;
    // Records the volley's muzzle effects on the plane and shows them.
    virtual void showMuzzle(const BarrageInfo& barrage) = 0;
    // Queues the tick's volleys with this plane's shot step.
    virtual void queueShots(const BarrageInfo& barrage, const QueuedShot& volley) = 0;
};
