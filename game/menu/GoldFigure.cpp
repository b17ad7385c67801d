#include "GoldFigure.h"

#include <string>

#include "MyUtil.h"
#include "engine/scene/Sprite.h"

void GoldFigure::redraw(engine::Node* holder) {
    drawAmount(holder, MyUtil::getUserGold());
}

void GoldFigure::drawAmount(engine::Node* holder, long long amount) {
    if (holder == nullptr) {
        return;
    }
    holder->removeAllChildren();
    const std::string digits = amount > 0 ? std::to_string(amount) : "0";
    float x = 0;
    for (const char digit : digits) {
        const std::string frame = std::string("num2_") + digit + ".png";
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        if (sprite == nullptr) {
            continue;
        }
        sprite->setAnchorPoint(engine::Vec2(0, 0.5f));
        sprite->setPosition(x, 0);
        holder->addChild(sprite);
        x += sprite->getContentSize().width;
    }
}
