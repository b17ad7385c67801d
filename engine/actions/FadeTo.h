#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Changes the target's opacity from its value at the start to the given byte.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

  protected:
    FadeTo() = default;
    void initWithOpacity(float duration, uint8_t opacity);

    uint8_t _toOpacity = 255;
    uint8_t _fromOpacity = 255;
};

}  // namespace engine
