/*
 * Makes sprites from sprite frames and stacks one on another without handing back null, so callers
 * can measure, place and add the result straight away.
 */
#include "game/app/FrameSprite.h"

#include "engine/scene/Sprite.h"

engine::Sprite* FrameSprite::orEmpty(const std::string& frameName) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

engine::Sprite* FrameSprite::captioned(const std::string& frameName,
                                       const std::string& captionFrameName) {
    engine::Sprite* face = orEmpty(frameName);
    engine::Sprite* caption = orEmpty(captionFrameName);
    // The caption is placed in the face's own coordinates: on a face 100 by 40 it sits at (50,
    // 20).
    const engine::Size size = face->getContentSize();
    caption->setPosition(size.width / 2, size.height / 2);
    face->addChild(caption);
    return face;
}
