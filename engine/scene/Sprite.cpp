/*
 * Keeps a sprite's texture, rect, rotation, trim offset, content size and remembered frame
 * consistent with each other. The factories all go through make(), and the initialisers that take
 * an asset end in initWithTexture() with a rect or initWithSpriteFrame(), both starting from
 * initBlank(). Rect changes pass through the three-argument setTextureRect(), which forgets the
 * frame, so setSpriteFrame() has to store it again afterwards. A failed lookup by name makes
 * creation fail but leaves an existing sprite unchanged.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/DumpFields.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {

Rect wholeTexture(const Texture2D* texture) {
    return Rect(Vec2::ZERO, texture->getContentSize());
}

}  // namespace

// Runs the given initialiser on a new sprite. Only a successful one reaches autorelease, so the
// failure path still owns the object and may delete it.
template <typename Init>
Sprite* Sprite::make(Init&& init) {
    auto* sprite = new Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create() {
    return make([](Sprite* sprite) { return sprite->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return make([&](Sprite* sprite) { return sprite->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return make([&](Sprite* sprite) { return sprite->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make([&](Sprite* sprite) { return sprite->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return make([&](Sprite* sprite) { return sprite->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make([&](Sprite* sprite) { return sprite->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return make([&](Sprite* sprite) { return sprite->initWithSpriteFrameName(frameName); });
}

bool Sprite::init() {
    return initBlank();
}

bool Sprite::initBlank() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    texture_ = nullptr;
    // Also clears the frame, rotation and offset and sets the content size to zero, so
    // initialising again leaves nothing of the earlier image.
    setTextureRect(Rect::ZERO);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename, "Sprite::create");
    return texture != nullptr && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename, "Sprite::create");
    return texture != nullptr && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    // The null test has to come first, since wholeTexture() reads the texture's size.
    return texture != nullptr && initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (texture == nullptr || !initBlank()) {
        return false;
    }
    texture_ = texture;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr || !initBlank()) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(
        frameName, "Sprite::createWithSpriteFrameName");
    return frame != nullptr && initWithSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    // Hold the frame first: it may be the one this sprite already shows.
    RefPtr<SpriteFrame> shown = frame;
    texture_ = frame->getTexture();
    // The content size comes from the untrimmed original: a 40x30 rect trimmed from a 64x64 image
    // gives a 64x64 sprite, so layout does not shift with the trimming.
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // The offset and frame must be set after setTextureRect(), which resets both.
    offsetPosition_ = frame->getOffset();
    frame_ = shown;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    // An unknown name arrives as null, which the other overload ignores.
    setSpriteFrame(
        SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName, "Sprite::setSpriteFrame"));
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (frame_) {
        return frame_;
    }
    // With no remembered frame, each call builds a new one from the current state and does not
    // store it. The content size stands in for the original size, so a size set by other means is
    // carried into the frame.
    return SpriteFrame::createWithTexture(texture_, rect_, rectRotated_, offsetPosition_,
                                          getContentSize());
}

// Compares texture and rect rather than frame identity, so two different frames cutting the same
// area both count as displayed. Rotation and offset are not compared.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame != nullptr && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_.get()) {
        return;
    }
    texture_ = texture;
    // The old frame refers to the previous texture, so it is dropped, while rect, rotation, offset
    // and content size stay. Setting the same texture returns earlier and keeps the frame.
    frame_ = nullptr;
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename, "Sprite::setTexture");
    if (texture != nullptr) {
        setTexture(texture);
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // Rotation, offset and frame belong to the previous rect, so they are replaced or cleared
    // along with it.
    rect_ = rect;
    rectRotated_ = rotated;
    offsetPosition_ = Vec2::ZERO;
    frame_ = nullptr;
    setContentSize(untrimmedSize);
}

void Sprite::describeFields(DumpFields& fields) const {
    if (frame_ && !frame_->getName().empty()) {
        fields.add("frame", frame_->getName());
    } else if (texture_) {
        fields.add("texture", texture_->getName());
    }
    // Marks a sprite that has a texture but shows none of it, as after setting an empty rect; a
    // zero width or height alone is enough.
    if (texture_ && (rect_.size.width <= 0.0f || rect_.size.height <= 0.0f)) {
        fields.add("blank", true);
    }
}

}  // namespace engine
