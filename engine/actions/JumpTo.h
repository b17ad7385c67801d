#pragma once

#include "engine/actions/JumpBy.h"

namespace engine {

// Jumps to a position; the delta is taken when the action starts.
class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;

  protected:
    JumpTo() = default;

  private:
    Vec2 _endPosition;
};

}  // namespace engine
