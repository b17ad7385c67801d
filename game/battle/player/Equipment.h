#pragma once

#include "engine/scene/Node.h"

// One piece of the player's fighter: a node with a visual that its shots start from.
class Equipment : public engine::Node {
  public:
    virtual engine::Node* getShowSprite() { return showSprite; }
    virtual void setShowSprite(engine::Node* node) { showSprite = node; }
    // Where the piece's shots start: the position of its visual.
    virtual engine::Vec2 getShootPoint();

  protected:
    Equipment() = default;

    engine::Node* showSprite = nullptr;
};
