#pragma once

#include "engine/actions/BezierBy.h"

namespace engine {

// A Bezier move through absolute points, made relative to the position where it starts.
class BezierTo : public BezierBy {
  public:
    static BezierTo* create(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;

  protected:
    BezierTo() = default;

  private:
    BezierConfig _absoluteConfig;
};

}  // namespace engine
