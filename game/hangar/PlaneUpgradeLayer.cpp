#include "PlaneUpgradeLayer.h"

#include "AudioUtil.h"
#include "GoldFigure.h"
#include "PlaneUpgradeBGLayer.h"
#include "ShouYeLayer.h"
#include "TopBar.h"
#include "UIScene.h"
#include "engine/scene/Sprite.h"

PlaneUpgradeLayer* PlaneUpgradeLayer::createScene() {
    auto* layer = new PlaneUpgradeLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PlaneUpgradeLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    PlaneUpgradeBGLayer* frame =
        PlaneUpgradeBGLayer::create(17, {{"bg", "mui100_4.png"},
                                         {"top", "mui100_2.png"},
                                         {"bottom", "mui100_3.png"},
                                         {"title", "mui100_1.png"},
                                         {"titleTXT", "mui100_txt1.png"},
                                         {"closeNormalImage", "close1_1.png"},
                                         {"closeSelectImage", "close1_2.png"},
                                         {"topEFF", "gdui2_1"},
                                         {"bottomEFF", "gdui3_1"}});
    if (frame != nullptr) {
        frame->delegate = this;
        addChild(frame, 50);
    }
    goldNode = TopBar::build(this, false);
    return true;
}

void PlaneUpgradeLayer::updateGoldSprite() {
    GoldFigure::redraw(goldNode);
}

void PlaneUpgradeLayer::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    removeFromParent();
    auto* page =
        dynamic_cast<ShouYeLayer*>(UIScene::getInstance()->getChildByTag(UIScene::kStartPageTag));
    if (page != nullptr) {
        page->addXinshou3();
    }
}
