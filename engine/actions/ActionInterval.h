#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// The timed-action base: done in the first step where the elapsed time reaches the duration
// (within kEpsilon), and then updated with exactly 1. Subclasses override startWithTarget
// (calling this one first), update(t), stop and clone.
class ActionInterval : public FiniteTimeAction {
  public:
    bool initWithDuration(float duration);

    ActionInterval* clone() const override = 0;
    void startWithTarget(Node* target) override;
    double advance(double dt) override;

    double getElapsed() const { return _elapsed; }

  protected:
    ActionInterval() = default;

    // For composites run under an ease: advances to the given point in time, never backwards.
    void advanceToTime(float time);

    double _elapsed = 0.0;
};

}  // namespace engine
