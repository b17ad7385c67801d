#pragma once

namespace engine {
class EventListenerTouchOneByOne;
class Layer;
class Node;
class Touch;
}  // namespace engine

// A layer's own touch handlers heard through a one-by-one listener of its scene-graph priority,
// as the screens that take their touches themselves want; a claimed touch is swallowed only when
// asked.
namespace LayerTouches {

// Made and registered; it ends with the layer, or when the caller removes it.
engine::EventListenerTouchOneByOne* listen(engine::Layer* layer, bool swallow = false);
// Whether the touch, in the node's space, falls inside the size of the node's bounding box.
bool hits(const engine::Node* node, engine::Touch* touch);

}  // namespace LayerTouches
