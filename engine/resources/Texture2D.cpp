/*
 * Keeps an image's name and pixel size, and gives that size as floats for layout.
 */
#include "engine/resources/Texture2D.h"

namespace engine {

Texture2D::Texture2D(const std::string& name, const PixelSize& pixels)
    : name_(name), pixels_(pixels) {}

Size Texture2D::getContentSize() const {
    return Size(static_cast<float>(pixels_.width), static_cast<float>(pixels_.height));
}

}  // namespace engine
