#pragma once

namespace engine {
class EventListenerTouchOneByOne;
class Layer;
}  // namespace engine

// A layer's own touch handlers heard through a one-by-one listener of its scene-graph priority,
// as the screens that take their touches themselves want; a claimed touch is swallowed only when
// asked.
namespace LayerTouches {

// Made and registered; it ends with the layer, or when the caller removes it.
engine::EventListenerTouchOneByOne* listen(engine::Layer* layer, bool swallow = false);

}  // namespace LayerTouches
