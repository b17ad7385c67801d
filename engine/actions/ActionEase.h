#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an inner action over the same duration with its time bent by an easing curve.
class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

    ActionInterval* getInnerAction() const { return _inner.get(); }

  protected:
    ActionEase() = default;
    void initWithAction(ActionInterval* action);
    // The curve: 0 maps to 0 and 1 to 1.
    virtual float ease(float time) const = 0;

    RefPtr<ActionInterval> _inner;
};

}  // namespace engine
