#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action again and again, carrying the left-over time into the next run. Never done.
class RepeatForever : public ActionInterval {
  public:
    // Null when there is no action to repeat.
    static RepeatForever* create(ActionInterval* action);

    RepeatForever* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;

    ActionInterval* getInnerAction() const { return _inner.get(); }

  protected:
    RepeatForever() = default;

  private:
    RefPtr<ActionInterval> _inner;
    bool _innerStarted = false;
};

}  // namespace engine
