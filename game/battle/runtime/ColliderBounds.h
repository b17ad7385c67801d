#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

// The axis-aligned box around a collider body's vertices; the empty box at the origin for a body
// without vertices.
inline engine::Rect boundsOfVertices(const std::vector<engine::Vec2>& vertices) {
    if (vertices.empty()) {
        return engine::Rect();
    }
    float minX = vertices.front().x;
    float maxX = minX;
    float minY = vertices.front().y;
    float maxY = minY;
    for (const engine::Vec2& vertex : vertices) {
        minX = std::min(minX, vertex.x);
        maxX = std::max(maxX, vertex.x);
        minY = std::min(minY, vertex.y);
        maxY = std::max(maxY, vertex.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}
