#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts slowly and speeds up: 2^(10(t - 1)), exactly 0 at the start.
class EaseExponentialIn : public ActionEase {
  public:
    // Null when there is no action to ease.
    static EaseExponentialIn* create(ActionInterval* action);

    EaseExponentialIn* clone() const override;

  protected:
    EaseExponentialIn() = default;
    float ease(float time) const override;
};

}  // namespace engine
