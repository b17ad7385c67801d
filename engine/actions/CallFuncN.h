#pragma once

#include "engine/actions/CallbackAction.h"

namespace engine {

// Calls a function with the target when reached.
class CallFuncN : public CallbackAction<CallFuncN, void(Node*)> {
  public:
    CallFuncN* clone() const override;
    void update(float time) override;

  protected:
    CallFuncN() = default;

  private:
    friend class CallbackAction<CallFuncN, void(Node*)>;
};

}  // namespace engine
