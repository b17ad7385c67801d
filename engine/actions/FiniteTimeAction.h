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
    void step(float dt) override;

    // Moves the action on by dt seconds. Returns the part of dt left over past the action's end
    // (0 while it still runs).
    virtual double advance(double dt) = 0;

  protected:
    FiniteTimeAction() = default;

    float _duration = 0.0f;
};

}  // namespace engine
