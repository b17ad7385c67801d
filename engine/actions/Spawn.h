#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefVector.h"

namespace engine {

// Runs actions together; lasts as long as the longest. Each child is stopped when it finishes.
class Spawn : public ActionInterval {
  public:
    // Takes actions up to the first null, so a trailing nullptr may end the list.
    template <typename... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        return create(
            std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    // Under an ease: moves on to the eased point in time.
    void update(float time) override;

  protected:
    Spawn() = default;

  private:
    RefVector<FiniteTimeAction> _actions;
    // Children started and not yet finished or stopped, in the order of _actions.
    std::vector<bool> _running;
};

}  // namespace engine
