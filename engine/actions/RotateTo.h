#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target to an angle in degrees the short way round: the start angle is brought into
// (-360, 360) and the turn into [-180, 180].
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float angle);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

  protected:
    RotateTo() = default;

  private:
    float _endAngle = 0.0f;
    float _startAngleX = 0.0f;
    float _startAngleY = 0.0f;
    float _diffAngleX = 0.0f;
    float _diffAngleY = 0.0f;
};

}  // namespace engine
