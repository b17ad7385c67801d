/*
 * Builds a clipping node around a given node or a new frame sprite, using an inverted picture as
 * the stencil. Both factories go through make, and the sprite form runs the node form first, then
 * remembers its sprite so the frame can be swapped later.
 */
#include "game/app/ClipingSprite.h"

#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

template <typename Init>
ClipingSprite* ClipingSprite::make(Init&& init) {
    auto* wrapper = new ClipingSprite();
    if (!init(wrapper)) {
        delete wrapper;
        return nullptr;
    }
    wrapper->autorelease();
    return wrapper;
}

ClipingSprite* ClipingSprite::createWithNode(engine::Node* node, int dif) {
    return make([node, dif](ClipingSprite* wrapper) { return wrapper->initWithNode(node, dif); });
}

ClipingSprite* ClipingSprite::createWithBgWithDif(const std::string& frameName, int dif) {
    return make(
        [&frameName, dif](ClipingSprite* wrapper) { return wrapper->init(frameName, dif); });
}

bool ClipingSprite::initWithNode(engine::Node* node, int dif) {
    if (node == nullptr || !engine::ClippingNode::init()) {
        return false;
    }
    addChild(node, 0);
    // Without its mask picture the content shows everywhere, as it does outside the mask.
    if (engine::Sprite* mask = engine::Sprite::create(kMaskImage)) {
        setStencil(mask);
        setContentSize(mask->getContentSize());
        // A larger dif lowers the mask: content at y 0 with dif 10 puts it at y -10.
        mask->setPosition(0.0f, node->getPositionY() - static_cast<float>(dif));
    }
    setAlphaThreshold(0.0f);
    // With the threshold at 0, inverting keeps the content where the mask's alpha is 0 and cuts it
    // elsewhere.
    setInverted(true);
    return true;
}

bool ClipingSprite::init(const std::string& frameName, int dif) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    if (sprite == nullptr || !initWithNode(sprite, dif)) {
        return false;
    }
    // Set only in this form, so changeWithName does nothing on a wrapper made around a plain node.
    showSprite = sprite;
    return true;
}

void ClipingSprite::changeWithName(const std::string& frameName) {
    if (showSprite == nullptr) {
        return;
    }
    showSprite->setSpriteFrame(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName, "ClipingSprite"));
}

engine::Sprite* ClipingSprite::getShowSprite() {
    return showSprite;
}

void ClipingSprite::setShowSprite(engine::Sprite* sprite) {
    // Only redirects the pointer that changeWithName uses; the children being drawn stay the same.
    showSprite = sprite;
}
