#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target to transparent.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;

  protected:
    FadeOut() = default;
};

}  // namespace engine
