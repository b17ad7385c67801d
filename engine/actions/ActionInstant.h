#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// Happens at once: in the step that reaches it, using up none of that step's time.
class ActionInstant : public FiniteTimeAction {
  public:
    ActionInstant* clone() const override = 0;
    void startWithTarget(Node* target) override;
    double advance(double dt) override;

  protected:
    ActionInstant() = default;
};

}  // namespace engine
