#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Hides and shows the target a number of times; its visibility from the start comes back when
// the blink stops, finished or not.
class Blink : public ActionInterval {
  public:
    static Blink* create(float duration, int blinks);

    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

  protected:
    Blink() = default;

  private:
    int _times = 1;
    bool _originalVisible = true;
};

}  // namespace engine
