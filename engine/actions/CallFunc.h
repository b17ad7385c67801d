#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function when reached.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(const std::function<void()>& function);

    CallFunc* clone() const override;
    void update(float time) override;

  protected:
    CallFunc() = default;

  private:
    std::function<void()> _function;
};

}  // namespace engine
