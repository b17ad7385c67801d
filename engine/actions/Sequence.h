#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionList.h"

namespace engine {

// Runs actions one after the other. The time a child leaves over goes to the next child within
// the same step, so instant children fire in the step that uses up the time before them.
class Sequence : public ActionInterval {
  public:
    // Takes actions up to the first null, so a trailing nullptr may end the list.
    template <typename... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        FiniteTimeAction* const actions[] = {first, static_cast<FiniteTimeAction*>(more)...};
        return create(actions, 1 + sizeof...(more));
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(FiniteTimeAction* const* actions, std::size_t count);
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
    // Takes its duration from the children already in _actions, and autoreleases.
    static Sequence* finishCreate(Sequence* sequence);

    ActionList _actions;
    std::size_t _current = 0;
    bool _currentStarted = false;
};

}  // namespace engine
