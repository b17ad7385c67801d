#pragma once

#include <functional>
#include <utility>

#include "engine/actions/ActionInstant.h"
#include "engine/base/InlineFunction.h"

namespace engine {

// Calls a function when reached.
class CallFunc : public ActionInstant {
  public:
    // A small call-back (a lambda holding a few pointers) is kept inside the action.
    template <typename Function>
    static CallFunc* create(Function&& function) {
        auto* action = new CallFunc();
        action->_function = Callback(std::forward<Function>(function));
        action->autorelease();
        return action;
    }

    CallFunc* clone() const override;
    void update(float time) override;

  protected:
    CallFunc() = default;

  private:
    using Callback = InlineFunction<void()>;

    Callback _function;
};

}  // namespace engine
