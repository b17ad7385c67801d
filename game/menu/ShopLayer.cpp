#include "ShopLayer.h"

#include "AudioUtil.h"
#include "GoldFigure.h"
#include "LargeWindowFrame.h"
#include "TopBar.h"
#include "engine/scene/Sprite.h"

bool ShopLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    LargeWindowFrame::add(this, this, 17, "sctxt.png", -100);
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
