#include "GameResultLayer.h"

GameResultLayer* GameResultLayer::create(int stage, int stars, int jewelCount1, int jewelCount2,
                                         int jewelCount3, int score, int bonusPercent,
                                         int chestCount) {
    auto* layer = new GameResultLayer();
    if (!layer->init(stage, stars, jewelCount1, jewelCount2, jewelCount3, score, bonusPercent,
                     chestCount)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameResultLayer::init(int, int, int, int, int, int, int, int) {
    return engine::Layer::init();
}
