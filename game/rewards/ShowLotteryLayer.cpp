#include "ShowLotteryLayer.h"

#include "AudioUtil.h"
#include "GoldFigure.h"
#include "TopBar.h"
#include "engine/scene/Sprite.h"

bool ShowLotteryLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    goldNode = TopBar::build(this, false);
    return true;
}

void ShowLotteryLayer::updateGoldSprite() {
    GoldFigure::redraw(goldNode);
}

void ShowLotteryLayer::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    removeFromParent();
}
