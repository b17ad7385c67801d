#pragma once

#include "Equipment.h"

// The body of the player's plane (tag 300): shows the fighter, plays its state animations and
// fires the body's barrage of the current fire rating, or a super skill's, on its timer. A
// second timer fires the special barrage of some skills.
class HostPlane : public Equipment {
  public:
    // Never null.
    static HostPlane* createWithFid(int fid, int atkK);
    // A body without record or visual, for callers that set them up themselves.
    static HostPlane* create();

    bool init() override;
    void OpenAtk() override;
    void CloseAtk() override;
    engine::Armature* getShowSprite() override { return showSprite; }
    void setShowSprite(engine::Armature* sprite) override { showSprite = sprite; }
    void refresh() override;
    virtual bool getCollisionCharacteristic() { return collisionCharacteristic; }
    virtual void setCollisionCharacteristic(bool value) { collisionCharacteristic = value; }
    virtual float getAtk_k() { return atk_k; }
    virtual void setAtk_k(float factor) { atk_k = factor; }

    void Ordinary();
    void OrdinaryToErupting();
    void Erupting();
    void EruptingToOrdinary();
    void GoBallistic();
    void Recovery();
    // The body's own chaining of its state movements: eruption in, then erupting; eruption out,
    // then ordinary.
    void setStateChaining();
    void OrdinaryToAbsolute();
    void Absoluting();
    void AbsolutingToOrdinary();

    void FireStarter(float dt);
    void openSpecialShoot();
    void closeSpecialShoot();
    void specialShoot(float dt);

    void updateAtk();
    float getAtk() { return atk * atk_k; }
    void setAtk(float value) { atk = value; }

    engine::Armature* muzzle = nullptr;
    engine::Armature* showSprite = nullptr;
    bool collisionCharacteristic = false;
    float atk = 0;
    float atk_k = 0;

  protected:
    HostPlane() = default;

  private:
    // Builds the visual of the current fid with its muzzle, overlay and movement chaining.
    void buildVisual();
    // The barrage the body fires now and the attack it fires with.
    // The special barrage of the body and its attack and sides; 0 when it has none now.
    int specialBarrage(float& attack, int& sides);
    void fireSpecialShot(int barrageId, int shot, int side, float attack);
};
