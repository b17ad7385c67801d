#pragma once

#include <string>

namespace engine {
class Sprite;
}

namespace FrameSprite {

// A sprite of the sprite frame; for a frame that is missing (the engine records it) an empty
// sprite, so that the layout stays whole.
engine::Sprite* orEmpty(const std::string& frameName);

}  // namespace FrameSprite
