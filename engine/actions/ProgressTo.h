#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Moves a progress timer's percentage from where it is at the start to the given one.
class ProgressTo : public ActionInterval {
  public:
    static ProgressTo* create(float duration, float percent);

    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

  protected:
    ProgressTo() = default;

  private:
    float from_ = 0.0f;
    float to_ = 0.0f;
};

}  // namespace engine
