#include "LayerTouches.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"

namespace LayerTouches {

engine::EventListenerTouchOneByOne* listen(engine::Layer* layer, bool swallow) {
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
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

}  // namespace LayerTouches
