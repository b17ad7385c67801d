#pragma once

#include "engine/base/Vec2.h"
#include "game/battle/runtime/EnemyPlane.h"

// An enemy that a firing pattern launches: the bouncing iron ball, which splits in two while it
// has splits left, or the destructible missile its pattern flies at the player. Neither shows a
// bar or drops anything; on its final death it fires a barrage of its own.
class IronBallPlane : public EnemyPlane {
  public:
    static IronBallPlane* createIronBallPlane(int planeId, float angle, float speed, int step,
                                              PlaneLayer* layer);
    static IronBallPlane* createMissilePlane(int planeId, float rotation, float speed, int hp,
                                             PlaneLayer* layer);

    using EnemyPlane::init;
    bool initIronBall(int planeId, float angle, float speed, int step, PlaneLayer* layer);
    bool initMissilePlane(int planeId, float rotation, float speed, int hp, PlaneLayer* layer);

    // Splits while steps are left; otherwise explodes and fires the death barrage.
    void planeDie() override;

    virtual int getStep() { return step; }
    virtual void setStep(int value) { step = value; }

    int step = 0;
    // Points per frame; the battle layer's iron-ball motion adds it and bounces it at the edges.
    engine::Vec2 velocity;
    // Launch angle in degrees (iron ball) or the node's rotation (missile enemy).
    float angle = 0;
    // Points per second.
    float speed = 0;
    // Id of the barrage fired on the final death, held as a float.
    float deathBarrage = 0;
    int deathAttack = 0;

  protected:
    IronBallPlane() = default;

  private:
    template <typename Init>
    static IronBallPlane* make(Init&& init);
    bool setUpFromRecord(int planeId, float launchAngle, float launchSpeed, PlaneLayer* layer);
    void split();
    void explode();
};
