#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target invisible.
class Hide : public ActionInstant {
  public:
    static Hide* create();

    Hide* clone() const override;
    void update(float time) override;

  protected:
    Hide() = default;
};

}  // namespace engine
