#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// A cubic Bezier path: from the start through two control points to the end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

}  // namespace engine
