#include "FrameSprite.h"

#include "engine/scene/Sprite.h"

engine::Sprite* FrameSprite::orEmpty(const std::string& frameName) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}
