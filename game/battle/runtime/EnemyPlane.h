#pragma once

#include "Bullet.h"
#include "EnemyPlaneType.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"

class Chains;

// A hostile aircraft. The battle scene moves it along its track and deals damage; the shots and
// recipes of the runtime read where it is, whether it can be attacked and its catch chain.
class EnemyPlane : public engine::Node {
  public:
    static EnemyPlane* create();

    bool init() override;
    ~EnemyPlane() override;

    virtual engine::Vec2 getPosition() { return engine::Node::getPosition(); }
    virtual bool getAttacked() { return attacked; }
    virtual void setAttacked(bool value) { attacked = value; }
    virtual EnemyPlaneType getPlaneType() { return planeType; }
    virtual void setPlaneType(EnemyPlaneType kind) { planeType = kind; }
    virtual Chains* getChain();
    virtual void setChain(Chains* node);

    // This enemy's shots and life missiles in flight.
    engine::RefVector<Bullet> bullets;
    engine::RefVector<Bullet> lifeMissiles;
    // A catch chain has reached and holds the enemy.
    bool chained = false;
    // The catch skill has picked this enemy.
    bool catchMarked = false;

  protected:
    EnemyPlane() = default;

  private:
    bool attacked = true;
    EnemyPlaneType planeType = ENEMY_ORDINARY;
    engine::RefPtr<Chains> chain;
};
