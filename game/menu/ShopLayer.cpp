#include "ShopLayer.h"

#include "AudioUtil.h"
#include "GoldFigure.h"
#include "PlaneUpgradeBGLayer.h"
#include "TopBar.h"
#include "engine/scene/Sprite.h"

bool ShopLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    PlaneUpgradeBGLayer* frame =
        PlaneUpgradeBGLayer::create(17, {{"bg", "mui100_4_1.png"},
                                         {"top", "mui100_2_1.png"},
                                         {"bottom", "mui100_3_1.png"},
                                         {"topEFF", "gdui2_2"},
                                         {"bottomEFF", "gdui3_2"},
                                         {"title", "mui100_1_1.png"},
                                         {"titleTXT", "sctxt.png"},
                                         {"closeNormalImage", "close1_1.png"},
                                         {"closeSelectImage", "close1_2.png"}});
    if (frame != nullptr) {
        frame->delegate = this;
        addChild(frame, -100);
    }
    goldDigits = TopBar::build(this, true);
    return true;
}

void ShopLayer::updateGoldSprite() {
    GoldFigure::redraw(goldDigits);
}

void ShopLayer::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    removeFromParent();
}
