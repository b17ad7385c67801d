#pragma once

#include "game/battle/player/FiringPlane.h"

// The body of the player's plane (tag 300): shows the fighter with its muzzle. A second timer
// fires the special barrage of some skills.
class HostPlane : public FiringPlane {
  public:
    // Never null.
    static HostPlane* createWithFid(int fid, int atkK);
    // A body without record or visual, for callers that set them up themselves.
    static HostPlane* create();

    bool init() override;
    void OpenAtk() override;
    void refresh() override;
    virtual bool getCollisionCharacteristic() { return collisionCharacteristic; }
    virtual void setCollisionCharacteristic(bool value) { collisionCharacteristic = value; }

    // The body's own chaining of its state movements: eruption in, then erupting; eruption out,
    // then ordinary.
    void setStateChaining();
    void OrdinaryToAbsolute();
    void Absoluting();
    void AbsolutingToOrdinary();

    void openSpecialShoot();
    void closeSpecialShoot();
    void specialShoot(float dt);

    engine::Armature* muzzle = nullptr;
    bool collisionCharacteristic = false;

  protected:
    HostPlane() = default;

  private:
    // Builds the visual of the current fid with its muzzle, overlay and movement chaining.
    void buildVisual();
    const SkillBarrages& skillBarrages() const override;
    void showMuzzle(const BarrageInfo& barrage) override;
    void queueShots(const BarrageInfo& barrage, const QueuedShot& volley) override;
    // The barrage the body fires now and the attack it fires with.
    // The special barrage of the body and its attack and sides; 0 when it has none now.
    int specialBarrage(float& attack, int& sides);
    void fireSpecialShot(int barrageId, int shot, int side, float attack);
};
