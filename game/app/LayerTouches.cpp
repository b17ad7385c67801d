/*
 * Connects a layer's touch methods to the event dispatcher and offers a hit test for the nodes on
 * it. The listener forwards began, moved and ended to the layer, whose handlers can then call the
 * test to find what was touched.
 */
#include "game/app/LayerTouches.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace LayerTouches {

engine::EventListenerTouchOneByOne* listen(engine::Layer* layer, bool swallow) {
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // The layer's answer decides whether the touch is claimed; moves and the end follow only for a
    // claimed touch. The lambdas hold a plain pointer to the layer, so the listener must not
    // outlive it.
    listener->onTouchBegan = [layer](engine::Touch* touch, engine::Event* event) {
        return layer->onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [layer](engine::Touch* touch, engine::Event* event) {
        layer->onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [layer](engine::Touch* touch, engine::Event* event) {
        layer->onTouchEnded(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, layer);
    return listener;
}

bool hits(const engine::Node* node, engine::Touch* touch) {
    const engine::Size box = node->getBoundingBox().size;
    // The box starts at 0, 0 because the touch has been turned into the node's own space.
    return engine::Rect(0, 0, box.width, box.height)
        .containsPoint(node->convertTouchToNodeSpace(touch));
}

}  // namespace LayerTouches
