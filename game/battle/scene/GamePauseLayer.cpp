#include "GamePauseLayer.h"

GamePauseLayer* GamePauseLayer::create() {
    auto* layer = new GamePauseLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GamePauseLayer::init() {
    return engine::Layer::init();
}
