#include "RevivalLayer.h"

RevivalLayer* RevivalLayer::create() {
    auto* layer = new RevivalLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool RevivalLayer::init() {
    return engine::Layer::init();
}
