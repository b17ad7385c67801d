#include "GiftLayer.h"

#include "AudioUtil.h"
#include "GoldFigure.h"
#include "LargeWindowFrame.h"
#include "TopBar.h"
#include "engine/scene/Sprite.h"

GiftLayer* GiftLayer::create() {
    auto* layer = new GiftLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GiftLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    LargeWindowFrame::add(this, this, 16, "mui100_txt10.png", 10);
    goldNode = TopBar::build(this, false);
    return true;
}

void GiftLayer::updateGoldSprite() {
    GoldFigure::redraw(goldNode);
}

void GiftLayer::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    removeFromParent();
}
