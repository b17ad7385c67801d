#pragma once

#include <string>

namespace engine {
class Sprite;
}

namespace FrameSprite {

// A sprite of the sprite frame; for a frame that is missing (the engine records it) an empty
// sprite, so that the layout stays whole.
engine::Sprite* orEmpty(const std::string& frameName);
// A button face: the frame's sprite with the caption frame's sprite centred on it, each as
// orEmpty makes it.
engine::Sprite* captioned(const std::string& frameName, const std::string& captionFrameName);

}  // namespace FrameSprite
