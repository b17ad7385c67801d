/*
 * Assembles the upgrade screen and links its parts. The dialog frame gets this layer as its
 * delegate, so a close request arrives at closeAllLayer, while the level rows get the body as
 * theirs. Gold spent in the body comes back up through updateGoldSprite, which redraws the figure
 * that addGlobalMenu stored in goldNode. Leaving the screen refreshes the start page, if one is in
 * the scene.
 */
#include "game/hangar/PlaneUpgradeLayer.h"

#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/LargeWindowFrame.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/hangar/PlaneUpgradeShowLayer.h"
#include "game/hangar/StrengthenCell.h"
#include "game/menu/GoldFigure.h"
#include "game/menu/ShopLayer.h"
#include "game/menu/ShouYeLayer.h"
#include "game/menu/TopBar.h"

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
    // The ids set the order of the rows from the top, and the first row built starts out selected.
    PlaneUpgradeShowLayer* body = PlaneUpgradeShowLayer::create({100, 400, 200, 300, 500});
    LargeWindowFrame::addBackdrop(this);
    if (body != nullptr) {
        for (StrengthenCell* cell : body->cells) {
            cell->delegate = body;
        }
        body->setPosition(0, 0);
        // The body must stay a direct child of this layer: its updateShow casts getParent() to
        // PlaneUpgradeLayer to reach the gold figure.
        addChild(body, 100, "show");
    }
    addUI();
    addGlobalMenu();
    return true;
}

void PlaneUpgradeLayer::addUI() {
    LargeWindowFrame::addHeaderEffect(this, 100);
}

void PlaneUpgradeLayer::addGlobalMenu() {
    goldNode = TopBar::build(this, false);
    TopBar::addTopUp(this);
}

void PlaneUpgradeLayer::addButton() {}

void PlaneUpgradeLayer::addXinshou1() {}

void PlaneUpgradeLayer::updateGoldSprite() {
    GoldFigure::redraw(goldNode);
}

void PlaneUpgradeLayer::refreshStartPage() {
    // With no start page under the tag, or a node of another type there, the cast gives null and
    // the refresh does nothing.
    auto* page =
        dynamic_cast<ShouYeLayer*>(UIScene::getInstance()->getChildByTag(UIScene::kStartPageTag));
    if (page != nullptr) {
        page->addXinshou3();
        page->updateZhanliFenshu();
    }
}

void PlaneUpgradeLayer::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    // Removal may drop the last reference to this layer. The refresh that follows is static and
    // touches no member, so the order does no harm.
    removeFromParent();
    refreshStartPage();
}

void PlaneUpgradeLayer::callback1(engine::RefCounted* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (item == nullptr) {
        return;
    }
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    if (item->getTag() == kReturnTag) {
        refreshStartPage();
        removeFromParent();
    } else if (item->getTag() == kShopTag) {
        // The new shop holds one reference of its own. addChild takes another, so the release
        // below leaves the parent as owner, or destroys a shop whose init failed.
        auto* shop = new ShopLayer();
        if (shop->init()) {
            addChild(shop, 500, "shangcheng");
        }
        shop->release();
    }
}
