#pragma once

#include "engine/actions/CallbackAction.h"

namespace engine {

// Calls a function when reached.
class CallFunc : public CallbackAction<CallFunc, void()> {
  public:
    CallFunc* clone() const override;
    void update(float time) override;

  protected:
    CallFunc() = default;

  private:
    friend class CallbackAction<CallFunc, void()>;
};

}  // namespace engine
