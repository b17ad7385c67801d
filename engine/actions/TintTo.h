#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color3B.h"

namespace engine {

// Changes the target's colour from its colour at the start to the given one.
class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

  protected:
    TintTo() = default;

  private:
    Color3B _to;
    Color3B _from;
};

}  // namespace engine
