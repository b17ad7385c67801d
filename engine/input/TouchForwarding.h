#pragma once

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"

namespace engine {

class Node;

// For nodes that handle their own touches (menus, buttons, scroll views, text boxes).
class TouchForwarding {
  public:
    // Registers on the target a swallowing listener that hands every phase of a touch to the
    // target's onTouchBegan, onTouchMoved, onTouchEnded and onTouchCancelled.
    template <typename Target>
    static EventListenerTouchOneByOne* listenFor(Target* target) {
        EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [target](Touch* touch, Event* event) {
            return target->onTouchBegan(touch, event);
        };
        listener->onTouchMoved = [target](Touch* touch, Event* event) {
            target->onTouchMoved(touch, event);
        };
        listener->onTouchEnded = [target](Touch* touch, Event* event) {
            target->onTouchEnded(touch, event);
        };
        listener->onTouchCancelled = [target](Touch* touch, Event* event) {
            target->onTouchCancelled(touch, event);
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, target);
        return listener;
    }

    // Such a node takes a touch only while it and every ancestor are visible.
    static bool isShownWithAncestors(const Node* node);
};

}  // namespace engine
