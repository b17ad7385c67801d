#pragma once

#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

// The daily sign-in dialog. For now it holds the reward grid that the pack-offer dialog and the
// sign-in cells share.
class SingInDailyLayer : public engine::Layer {
  public:
    // The sprites as children of a new layer, in rows of `cols` cells of cellSize from the
    // layer's origin downwards, the block of `count` cells centred on the screen. Fewer than one
    // column lays out as one.
    static engine::Layer* getLayerByVectorAndSize(std::vector<engine::Sprite*>& sprites,
                                                  engine::Size cellSize, int cols, int count);

  private:
    SingInDailyLayer() = default;
};
