/*
 * Holds the sprite and settings of a progress display, keeping percentage and midpoint within
 * range. Creation fails without a sprite; after that, setSprite() swaps it and ignores null, so an
 * initialised timer keeps a sprite.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/base/DumpFields.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (sprite == nullptr || !Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    type_ = Type::RADIAL;
    percentage_ = 0.0f;
    midpoint_ = Vec2(0.5f, 0.5f);
    barChangeRate_ = Vec2(1.0f, 1.0f);
    reverseDirection_ = false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == nullptr) {
        return;
    }
    sprite_ = sprite;
    // The size is taken once, at this call; resizing the sprite later does not resize the timer.
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::describeFields(DumpFields& fields) const {
    fields.add("type", type_ == Type::BAR ? "bar" : "radial");
    fields.add("percentage", percentage_);
    if (type_ == Type::BAR) {
        fields.add("midpoint", midpoint_);
        fields.add("barChangeRate", barChangeRate_);
    }
    if (sprite_) {
        DumpFields spriteFields;
        sprite_->describeFields(spriteFields);
        // The check must come first, as substr(1) throws on an empty string. The first character
        // of the nested dump is dropped before the brackets go on.
        if (!spriteFields.str().empty()) {
            fields.add("sprite", "[" + spriteFields.str().substr(1) + "]");
        }
    }
}

}  // namespace engine
