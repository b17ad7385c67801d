#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the target's x and y scales by the given factors.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);

    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;

  protected:
    ScaleBy() = default;
};

}  // namespace engine
