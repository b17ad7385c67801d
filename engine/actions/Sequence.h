#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefVector.h"

namespace engine {

// Runs actions one after the other. The time a child leaves over goes to the next child within
// the same step, so instant children fire in the step that uses up the time before them.
class Sequence : public ActionInterval {
  public:
    // Takes actions up to the first null, so a trailing nullptr may end the list.
    template <typename... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return create(
            std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    // Under an ease: moves on to the eased point in time.
    void update(float time) override;

  protected:
    Sequence() = default;

  private:
    RefVector<FiniteTimeAction> _actions;
    std::size_t _current = 0;
    bool _currentStarted = false;
};

}  // namespace engine
