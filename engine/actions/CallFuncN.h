#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function with the target when reached.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(const std::function<void(Node*)>& function);

    CallFuncN* clone() const override;
    void update(float time) override;

  protected:
    CallFuncN() = default;

  private:
    std::function<void(Node*)> _function;
};

}  // namespace engine
