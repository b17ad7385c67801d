#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

// Jolts its target around the position it had at the start, a new random offset in
// [-strength, strength) on each axis every frame, and puts it back when it stops.
class Shake : public engine::ActionInterval {
  public:
    static Shake* create(float duration, float strength);

    Shake* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float time) override;
    void stop() override;

  protected:
    Shake() = default;

  private:
    float strength = 0;
    engine::Vec2 startPosition;
};
