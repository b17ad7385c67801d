#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Moves a progress timer's percentage from one given value to another.
class ProgressFromTo : public ActionInterval {
  public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    ProgressFromTo* clone() const override;
    void update(float time) override;

  protected:
    ProgressFromTo() = default;

  private:
    float from_ = 0.0f;
    float to_ = 0.0f;
};

}  // namespace engine
