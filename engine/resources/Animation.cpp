/*
 * Builds frame animations and works out their length. The factories return autoreleased objects,
 * and clone goes through the same factory as any other caller.
 */
#include "engine/resources/Animation.h"

#include "engine/resources/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const RefVector<SpriteFrame>& frames,
                                             float delayPerUnit, unsigned int loops) {
    Animation* animation = create();
    animation->frames_ = frames;
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // Null frames are dropped here, so they neither enter the list nor lengthen the duration.
    if (frame != nullptr) {
        frames_.pushBack(frame);
    }
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture =
        TextureCache::getInstance()->addImage(filename, "Animation::addSpriteFrameWithFile");
    if (texture != nullptr) {
        addSpriteFrame(
            SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
    }
}

float Animation::getDuration() const {
    // Loops are left out: 8 frames at 0.1 seconds give 0.8, whatever the loop count.
    return static_cast<float>(frames_.size()) * delayPerUnit_;
}

Animation* Animation::clone() const {
    Animation* copy = createWithSpriteFrames(frames_, delayPerUnit_, loops_);
    // The factory has no parameter for this flag, so it is carried over separately.
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

}  // namespace engine
