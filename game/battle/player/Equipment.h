#pragma once

#include "engine/scene/Node.h"

// An equipment piece of the player's fighter; the piece stays at the plane's origin and shows
// its visual at its offset.
class Equipment : public engine::Node {
  public:
    virtual engine::Node* getShowSprite() { return showSprite; }
    virtual void setShowSprite(engine::Node* node) { showSprite = node; }

  protected:
    Equipment() = default;

    engine::Node* showSprite = nullptr;
};
