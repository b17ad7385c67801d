#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Vec2.h"

namespace engine {

// Puts the target at a position.
class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);

    Place* clone() const override;
    void update(float time) override;

  protected:
    Place() = default;

  private:
    Vec2 _position;
};

}  // namespace engine
