#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/ActionComposite.h"

namespace engine {

// Runs actions one after the other. The time a child leaves over goes to the next child within
// the same step, so instant children fire in the step that uses up the time before them.
class Sequence : public ActionComposite<Sequence> {
  public:
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    // Under an ease: moves on to the eased point in time.
    void update(float time) override;

  protected:
    Sequence() = default;

  private:
    friend class ActionComposite<Sequence>;

    // Takes the duration from the children.
    void setUpFromActions();

    std::size_t _current = 0;
    bool _currentStarted = false;
};

}  // namespace engine
