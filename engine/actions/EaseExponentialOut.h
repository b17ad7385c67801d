#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts fast and slows down: 1 - 2^(-10t), exactly 1 at the end.
class EaseExponentialOut : public ActionEase {
  public:
    // Null when there is no action to ease.
    static EaseExponentialOut* create(ActionInterval* action);

    EaseExponentialOut* clone() const override;

  protected:
    EaseExponentialOut() = default;
    float ease(float time) const override;
};

}  // namespace engine
