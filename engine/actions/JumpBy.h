#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves the target by a delta in a number of parabolic hops of a height. Stackable like MoveBy.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float duration, const Vec2& deltaPosition, float height, int jumps);

    JumpBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

  protected:
    JumpBy() = default;
    void initWithJump(float duration, const Vec2& deltaPosition, float height, int jumps);

    Vec2 _delta;
    float _height = 0.0f;
    int _jumps = 1;
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

}  // namespace engine
