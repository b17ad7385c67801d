#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionList.h"

namespace engine {

// Runs actions together; lasts as long as the longest. Each child is stopped when it finishes.
class Spawn : public ActionInterval {
  public:
    // Takes actions up to the first null, so a trailing nullptr may end the list.
    template <typename... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        FiniteTimeAction* const actions[] = {first, static_cast<FiniteTimeAction*>(more)...};
        return create(actions, 1 + sizeof...(more));
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(FiniteTimeAction* const* actions, std::size_t count);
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
    // Takes its duration from the children already in _actions, and autoreleases.
    static Spawn* finishCreate(Spawn* spawn);

    ActionList _actions;
    // Children started and not yet finished or stopped, in the order of _actions.
    std::vector<bool, FreeListAllocator<bool>> _running;
};

}  // namespace engine
