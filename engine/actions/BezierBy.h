#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/BezierConfig.h"

namespace engine {

// Moves the target along a cubic Bezier path whose points are relative to the start. Stackable
// like MoveBy.
class BezierBy : public ActionInterval {
  public:
    static BezierBy* create(float duration, const BezierConfig& config);

    BezierBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

  protected:
    BezierBy() = default;
    void initWithConfig(float duration, const BezierConfig& config);

    BezierConfig _config;
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

}  // namespace engine
