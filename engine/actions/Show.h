#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target visible.
class Show : public ActionInstant {
  public:
    static Show* create();

    Show* clone() const override;
    void update(float time) override;

  protected:
    Show() = default;
};

}  // namespace engine
