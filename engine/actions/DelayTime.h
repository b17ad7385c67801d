#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits; does nothing to the target.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    void update(float time) override;

  protected:
    DelayTime() = default;
};

}  // namespace engine
