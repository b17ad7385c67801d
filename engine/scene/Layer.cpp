/*
 * Sets up a node as large as the visible area and supplies touch and key handlers that do nothing
 * of their own until a subclass overrides them.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Director.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

// Answers true for any touch, so a subclass that wants to decline some must override it.
bool Layer::onTouchBegan(Touch*, Event*) {
    return true;
}

void Layer::onTouchMoved(Touch*, Event*) {}

void Layer::onTouchEnded(Touch*, Event*) {}

void Layer::onTouchCancelled(Touch*, Event*) {}

void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}

void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

}  // namespace engine
