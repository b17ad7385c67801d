/*
 * Builds autoreleased sprite frames, either from an image file by way of the texture cache or from
 * a texture already at hand. The shorter factories and the clone all end in the five-argument
 * createWithTexture, the one place a frame is allocated, so a caller that keeps a frame must
 * retain it.
 */
#include "engine/resources/SpriteFrame.h"

#include "engine/resources/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename, "SpriteFrame::create");
    return texture == nullptr ? nullptr : createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // With no trim data the frame counts as unrotated and untrimmed: zero offset, original size
    // equal to the rect's.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize)
    : texture_(texture),
      rect_(rect),
      rotated_(rotated),
      offset_(offset),
      originalSize_(originalSize) {}

SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* copy = createWithTexture(texture_, rect_, rotated_, offset_, originalSize_);
    copy->setName(name_);
    return copy;
}

}  // namespace engine
