#pragma once

#include "engine/actions/RepeatingAction.h"

namespace engine {

// Runs an action again and again, carrying the left-over time into the next run. Never done.
class RepeatForever : public RepeatingAction {
  public:
    // Null when there is no action to repeat.
    static RepeatForever* create(ActionInterval* action);

    RepeatForever* clone() const override;
    double advance(double dt) override;

    ActionInterval* getInnerAction() const { return static_cast<ActionInterval*>(_inner.get()); }

  protected:
    RepeatForever() = default;
};

}  // namespace engine
