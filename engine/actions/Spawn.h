#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/ActionComposite.h"

namespace engine {

// Runs actions together; lasts as long as the longest. Each child is stopped when it finishes.
class Spawn : public ActionComposite<Spawn> {
  public:
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    // Under an ease: moves on to the eased point in time.
    void update(float time) override;

  protected:
    Spawn() = default;

  private:
    friend class ActionComposite<Spawn>;

    // Takes the duration from the children; none of them runs yet.
    void setUpFromActions();

    // Children started and not yet finished or stopped, in the order of _actions.
    std::vector<bool, FreeListAllocator<bool>> _running;
};

}  // namespace engine
