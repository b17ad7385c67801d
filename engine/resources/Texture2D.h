#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/base/Size.h"
#include "engine/resources/ImageSizeProbe.h"

namespace engine {

// An image known by its name and pixel size; nothing is decoded or uploaded. One point is one
// pixel.
class Texture2D : public RefCounted {
  public:
    // The name the image was first asked for by, as the tree dump shows it.
    const std::string& getName() const { return name_; }
    int getPixelsWide() const { return pixels_.width; }
    int getPixelsHigh() const { return pixels_.height; }
    Size getContentSize() const;
    Size getContentSizeInPixels() const { return getContentSize(); }

  private:
    // Only the cache makes textures; it keeps the first reference.
    friend class TextureCache;
    Texture2D(const std::string& name, const PixelSize& pixels);

    std::string name_;
    PixelSize pixels_;
};

}  // namespace engine
