#pragma once

#include <utility>

#include "engine/actions/ActionInstant.h"
#include "engine/base/InlineFunction.h"

namespace engine {

// What the call-back actions share: a call-back kept inside the action when it is small (a lambda
// holding a few pointers), so that making one allocates nothing. Derived calls it in update.
template <typename Derived, typename Signature>
class CallbackAction : public ActionInstant {
  public:
    template <typename Function>
    static Derived* create(Function&& function) {
        auto* action = new Derived();
        action->_function = Callback(std::forward<Function>(function));
        action->autorelease();
        return action;
    }

  protected:
    using Callback = InlineFunction<Signature>;

    CallbackAction() = default;

    Callback _function;
};

}  // namespace engine
