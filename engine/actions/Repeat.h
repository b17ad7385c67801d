#pragma once

#include "engine/actions/RepeatingAction.h"

namespace engine {

// Runs an action a number of times, restarting it each time and carrying the left-over time
// into the next run. The count is only a counter: nothing is unrolled.
class Repeat : public RepeatingAction {
  public:
    // Null when there is no action to repeat.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);

    Repeat* clone() const override;
    double advance(double dt) override;
    // Under an ease: moves on to the eased point in time.
    void update(float time) override;

    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

  protected:
    Repeat() = default;

  private:
    unsigned int _times = 0;
};

}  // namespace engine
