#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the target to a position; the delta is taken when the action starts.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;

  protected:
    MoveTo() = default;

  private:
    Vec2 _endPosition;
};

}  // namespace engine
