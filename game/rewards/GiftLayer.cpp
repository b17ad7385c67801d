#include "GiftLayer.h"

#include "AudioUtil.h"
#include "GoldFigure.h"
#include "PlaneUpgradeBGLayer.h"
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
    PlaneUpgradeBGLayer* frame =
        PlaneUpgradeBGLayer::create(16, {{"bg", "mui100_4_1.png"},
                                         {"top", "mui100_2_1.png"},
                                         {"bottom", "mui100_3_1.png"},
                                         {"topEFF", "gdui2_2"},
                                         {"bottomEFF", "gdui3_2"},
                                         {"title", "mui100_1_1.png"},
                                         {"titleTXT", "mui100_txt10.png"},
                                         {"closeNormalImage", "close1_1.png"},
                                         {"closeSelectImage", "close1_2.png"}});
    if (frame != nullptr) {
        frame->delegate = this;
        addChild(frame, 10);
    }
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
