#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known duration in seconds. Time is carried in double: composites hand the
// time left over by one child to the next within the same step.
class FiniteTimeAction : public Action {
  public:
    static constexpr double kEpsilon = 1e-6;

    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    FiniteTimeAction* clone() const override = 0;
    double advance(double dt) override = 0;

  protected:
    FiniteTimeAction() = default;

    float _duration = 0.0f;
};

}  // namespace engine
