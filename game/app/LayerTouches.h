#pragma once

namespace engine {
class EventListenerTouchOneByOne;
class Layer;
}  // namespace engine

// A layer's own touch handlers heard through a one-by-one listener of its scene-graph priority
// that claims without swallowing, as the screens that take their touches themselves want.
namespace LayerTouches {

// Made and registered; it ends with the layer, or when the caller removes it.
engine::EventListenerTouchOneByOne* listen(engine::Layer* layer);

}  // namespace LayerTouches
