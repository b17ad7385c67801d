#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target from its scale at the start to the given x and y scales.
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

  protected:
    ScaleTo() = default;
    void initWithScale(float duration, float scaleX, float scaleY);

    float _endScaleX = 1.0f;
    float _endScaleY = 1.0f;
    float _startScaleX = 1.0f;
    float _startScaleY = 1.0f;
    float _deltaX = 0.0f;
    float _deltaY = 0.0f;
};

}  // namespace engine
