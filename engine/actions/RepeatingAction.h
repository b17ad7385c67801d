#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// What Repeat and RepeatForever share: an inner action run pass after pass, restarted after each
// one, with the time left over by one pass carried into the next.
class RepeatingAction : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;

  protected:
    static constexpr unsigned int kEndless = 0xffffffffu;

    RepeatingAction() = default;

    // Moves the passes on by dt until `passes` of them are done (kEndless: never). True when they
    // are, with the time left over in `leftover`; false while a pass still runs or when a
    // call-back restarted or stopped this action. An endless repeat of a pass that takes no time
    // goes once a step rather than without end.
    bool runPasses(double dt, unsigned int passes, double& leftover);

    RefPtr<FiniteTimeAction> _inner;
    unsigned int _passesDone = 0;

  private:
    bool _innerStarted = false;
};

}  // namespace engine
