#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves the target by a delta. Stackable: each step adds only its own share of the delta, so
// moves running together add up and a position set meanwhile is kept.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& deltaPosition);

    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

  protected:
    MoveBy() = default;
    void initWithDelta(float duration, const Vec2& deltaPosition);

    Vec2 _positionDelta;
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

}  // namespace engine
