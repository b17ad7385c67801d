/*
 * Holds a frame, its cap insets and the size it should fill. The factories that take a file or
 * frame name resolve it through the shared caches, then meet in createWithSpriteFrame(), which
 * initialises the sprite through make(). From then on the content size follows either the
 * preferred size or the frame's original size, depending on which was set.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/base/DumpFields.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace engine {

// Autorelease comes only after a successful init, so a failed sprite can be deleted directly
// without the pool still holding it.
template <typename Init>
Scale9Sprite* Scale9Sprite::make(Init&& init) {
    auto* sprite = new Scale9Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::create() {
    return make([](Scale9Sprite* sprite) { return sprite->init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename) {
    // The texture is fetched here just for its size, to make a rect covering the whole image; the
    // overload called below looks the file up again by name.
    Texture2D* texture = TextureCache::getInstance()->addImage(filename, "Scale9Sprite::create");
    if (texture == nullptr) {
        return nullptr;
    }
    return create(filename, Rect(Vec2::ZERO, texture->getContentSize()), Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& rect,
                                   const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename, "Scale9Sprite::create");
    if (texture == nullptr) {
        return nullptr;
    }
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture, rect), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWithSpriteFrame(frame, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return make(
        [&](Scale9Sprite* sprite) { return sprite->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrameName(frameName, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName,
                                                      const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(
        frameName, "Scale9Sprite::createWithSpriteFrameName");
    return frame == nullptr ? nullptr : createWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::init() {
    return initBlank();
}

// Shared by init() and initWithSpriteFrame(). Because it is not virtual, starting from a frame
// does not run a subclass's init() override.
bool Scale9Sprite::initBlank() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (frame == nullptr || !initBlank()) {
        return false;
    }
    capInsets_ = capInsets;
    setSpriteFrame(frame);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    frame_ = frame;
    originalSize_ = frame->getOriginalSize();
    // One positive dimension is enough to keep the current content size. With no preferred size, a
    // 64x32 frame gives 64x32; with a preferred size of 200x0, the content stays 200x0.
    if (preferredSize_.width <= 0.0f && preferredSize_.height <= 0.0f) {
        setContentSize(originalSize_);
    }
}

void Scale9Sprite::setPreferredSize(const Size& size) {
    preferredSize_ = size;
    // Applied even when the size is zero: the content is then zero until the next setSpriteFrame()
    // brings back the frame's original size.
    setContentSize(size);
}

void Scale9Sprite::describeFields(DumpFields& fields) const {
    // A frame's own name is preferred; a nameless one, such as a frame cut from a texture, is
    // identified by its texture.
    if (frame_ && !frame_->getName().empty()) {
        fields.add("frame", frame_->getName());
    } else if (frame_ && frame_->getTexture() != nullptr) {
        fields.add("texture", frame_->getTexture()->getName());
    }
    fields.add("preferredSize", preferredSize_);
}

}  // namespace engine
