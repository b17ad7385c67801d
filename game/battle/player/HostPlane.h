#pragma once

#include "Equipment.h"

// The fighter's body: its visual is where the plane is on screen.
class HostPlane : public Equipment {
  public:
    engine::Node* getShowSprite() override { return showSprite; }
    void setShowSprite(engine::Node* node) override { showSprite = node; }

  protected:
    HostPlane() = default;

  private:
    engine::Node* showSprite = nullptr;
};
