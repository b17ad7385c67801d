#pragma once

#include <functional>
#include <utility>

#include "engine/actions/ActionInstant.h"
#include "engine/base/InlineFunction.h"

namespace engine {

// Calls a function with the target when reached.
class CallFuncN : public ActionInstant {
  public:
    // A small call-back (a lambda holding a few pointers) is kept inside the action.
    template <typename Function>
    static CallFuncN* create(Function&& function) {
        auto* action = new CallFuncN();
        action->_function = Callback(std::forward<Function>(function));
        action->autorelease();
        return action;
    }

    CallFuncN* clone() const override;
    void update(float time) override;

  protected:
    CallFuncN() = default;

  private:
    using Callback = InlineFunction<void(Node*)>;

    Callback _function;
};

}  // namespace engine
