#pragma once

#include <vector>

#include "engine/base/Vec2.h"

namespace engine {

// One collider body of a bone: a contour in the armature's own coordinates. Bones do not move in
// this engine, so the current vertex list is the exported one.
struct ColliderBody {
    std::vector<Vec2> vertices;

    const std::vector<Vec2>& getVertexList() const { return vertices; }
};

}  // namespace engine
