#pragma once

#include "engine/scene/Node.h"

class DeputyWeapons;
class HostPlane;

// The player's fighter: a node at its parent's origin holding the pieces, and the fire rating
// that every piece's timer polls.
class MyPlane : public engine::Node {
  public:
    static MyPlane* create();

    bool init() override;

    void setFireRating(int rating) { fireRating = rating; }
    int getFireRating() const { return fireRating; }

    // The pieces, held by the scene graph as children tagged 300 and 303.
    DeputyWeapons* deputy = nullptr;
    HostPlane* host = nullptr;
    // 1 to 5.
    int fireRating = 1;

  protected:
    MyPlane() = default;
};
