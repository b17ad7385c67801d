#include "ChoosePlaneLayer.h"

#include <utility>

ChoosePlaneLayer* ChoosePlaneLayer::createWithParam(std::vector<int> states,
                                                    PlaneEventDelegate* delegate) {
    auto* layer = new ChoosePlaneLayer();
    if (!layer->initWithParam(std::move(states), delegate)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ChoosePlaneLayer::initWithParam(std::vector<int>, PlaneEventDelegate*) {
    return engine::Layer::init();
}
