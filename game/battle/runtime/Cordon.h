#pragma once

#include "engine/scene/Node.h"

class MissileInfo;

// The warning line shown where a guided missile will cross the screen: a row of animated
// segments with a marker at the end the missile comes from. It counts its delay down on a
// half-second timer, may trail the player's plane meanwhile, and then asks the battle layer to
// launch the missile.
class Cordon : public engine::Node {
  public:
    enum STATE : int {
        // The missile crosses from side to side; the line follows the plane's y.
        HORIZONTAL = 0,
        // The missile crosses from bottom to top or top to bottom; the line follows its x.
        VERTICAL = 1,
    };

    static Cordon* createWithDirectionAndTarget(STATE state, engine::Node* target, float delay,
                                                MissileInfo* info);

    using engine::Node::init;
    bool init(STATE state, engine::Node* target, float delay, MissileInfo* info);
    // The half-second tick: counts, follows, and launches once the delay is reached.
    void update2(float dt);

    virtual float getDELAY() { return DELAY; }
    virtual void setDELAY(float seconds) { DELAY = seconds; }

    float DELAY = 0;
    // Not held: the plane's body visual outlives the line.
    engine::Node* target = nullptr;
    STATE state = HORIZONTAL;
    float elapsed = 0;
    bool follow = false;
    // Borrowed from the missile table, which lives as long as the process.
    MissileInfo* missileInfo = nullptr;

  protected:
    Cordon() = default;

  private:
    void addSegments(int count, float segmentHeight, bool turned);
};
