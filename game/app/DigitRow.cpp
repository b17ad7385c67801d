/*
 * Lays out a number as digit sprites in either direction, advancing by each sprite's own width so
 * digits of unequal width still touch. A digit without a sprite is skipped and takes no room.
 */
#include "game/app/DigitRow.h"

#include "engine/scene/Sprite.h"

namespace {

std::string digitsOf(long long n) {
    return n > 0 ? std::to_string(n) : "0";
}

engine::Sprite* digitSprite(const std::string& stem, char digit) {
    return engine::Sprite::createWithSpriteFrameName(stem + digit + ".png");
}

}  // namespace

namespace DigitRow {

float addLeftToRight(engine::Node* holder, const std::string& stem, long long n, float startX) {
    float x = startX;
    for (const char digit : digitsOf(n)) {
        engine::Sprite* sprite = digitSprite(stem, digit);
        if (sprite == nullptr) {
            continue;
        }
        // With the left edge as anchor, x is where the digit begins. For 305 with sprites 10 wide
        // and startX 0, the digits stand at 0, 10 and 20, and 30 is returned.
        sprite->setAnchorPoint(engine::Vec2(0, 0.5f));
        sprite->setPosition(x, 0);
        holder->addChild(sprite);
        x += sprite->getContentSize().width;
    }
    return x;
}

float addRightToLeft(engine::Node* holder, const std::string& stem, long long n) {
    const std::string digits = digitsOf(n);
    float width = 0;
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        engine::Sprite* sprite = digitSprite(stem, *digit);
        if (sprite == nullptr) {
            continue;
        }
        // Going from the units up, 305 with sprites 10 wide puts 5 at 0, 0 at -10 and 3 at -20,
        // and returns 30.
        sprite->setPosition(-width, 0);
        holder->addChild(sprite);
        width += sprite->getContentSize().width;
    }
    return width;
}

}  // namespace DigitRow
