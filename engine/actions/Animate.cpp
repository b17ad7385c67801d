/*
 * Maps the action's time to a frame index and shows that frame on a sprite target. Starting saves
 * the sprite's frame if the animation wants it restored, and stopping puts it back. On other kinds
 * of node it runs its time without effect.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

namespace {

unsigned int loopsOf(const Animation* animation) {
    // Zero loops count as one, which keeps the duration and the frame arithmetic from collapsing
    // to zero.
    return std::max(1u, animation->getLoops());
}

}  // namespace

Animate* Animate::create(Animation* animation) {
    if (animation == nullptr) {
        return nullptr;
    }
    auto* action = new Animate();
    action->initWithDuration(animation->getDuration() * static_cast<float>(loopsOf(animation)));
    action->animation_ = animation;
    action->autorelease();
    return action;
}

Animate* Animate::clone() const {
    // The animation is cloned too, so the copy does not hold the same animation object.
    return create(animation_->clone());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = animation_->getRestoreOriginalFrame() && sprite != nullptr
                         ? sprite->getSpriteFrame()
                         : nullptr;
}

void Animate::update(float time) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    const RefVector<SpriteFrame>& frames = animation_->getFrames();
    if (sprite == nullptr || frames.empty()) {
        return;
    }
    // Frame i of a pass is on show from i / n of the pass to (i + 1) / n; the end shows the last.
    const size_t count = frames.size();
    size_t index = count - 1;
    if (time < 1.0f) {
        // With 4 frames, 2 loops and time 0.6875, pass is 1.375 and within is 0.375; times 4 that
        // is 1.5, so frame 1 shows. The min guards against rounding up to the count.
        const double pass = static_cast<double>(time) * loopsOf(animation_);
        const double within = pass - std::floor(pass);
        index = std::min(count - 1, static_cast<size_t>(within * static_cast<double>(count)));
    }
    SpriteFrame* frame = frames.at(index);
    if (!sprite->isFrameDisplayed(frame)) {
        sprite->setSpriteFrame(frame);
    }
}

void Animate::stop() {
    // Must come before the base stop, which clears the target.
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (originalFrame_ && sprite != nullptr) {
        sprite->setSpriteFrame(originalFrame_);
    }
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

}  // namespace engine
