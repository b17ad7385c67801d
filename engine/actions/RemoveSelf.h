#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes the target from its parent, by default with clean-up (which stops this action too).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    void update(float time) override;

  protected:
    RemoveSelf() = default;

  private:
    bool _cleanup = true;
};

}  // namespace engine
