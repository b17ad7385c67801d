#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

// The catch skill's chain between the player's plane and an enemy it holds. Built once for a
// length: its links run up its local +y axis from its base, and a stencil column of the same
// links reveals as much of it as the caller asks. The battle turns it toward its enemy.
class Chains : public engine::Node {
  public:
    // Autoreleased; null when the node cannot be initialised.
    static Chains* createWithDistance(float length);
    // A chain without links.
    static Chains* create();
    bool initWithDistance(float length);

    // Shows that fraction of the chain from its base: 0 nothing, 1 all of it.
    void setBLi(float fraction);

    virtual engine::Node* getTarget() { return target.get(); }
    virtual void setTarget(engine::Node* node) { target = node; }

    // How many links a chain of the length gets from links of the step.
    static int linkCount(float length, float step);

    engine::Node* stencil = nullptr;
    // The catch bullet that the chain follows while it flies.
    engine::RefPtr<engine::Node> target;

  protected:
    Chains() = default;
};
