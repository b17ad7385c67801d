#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target by an angle in degrees (clockwise), on both rotation skews.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float deltaAngle);

    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

  protected:
    RotateBy() = default;

  private:
    float _deltaAngle = 0.0f;
    float _startAngleX = 0.0f;
    float _startAngleY = 0.0f;
};

}  // namespace engine
