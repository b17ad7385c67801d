/*
 * Shows a framed hint with a text and a picture under one invisible menu item as large as the
 * screen. A tap on that item takes the hint off the screen and then looks up the stored plane's
 * pack, whose offer goes on the start page.
 */
#include "game/rewards/BuyPlaneHint.h"

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/battle/scene/ChoosePlaneLayer.h"
#include "game/data/MyUtil.h"
#include "game/rewards/ChargingLayer.h"

namespace {

constexpr int kTextZ = 1000;
constexpr int kPictureZ = -10;
constexpr int kTapZ = 10;
constexpr int kOfferZ = 500;

}  // namespace

bool BuyPlaneHint::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // If the frame cannot be made, the tap area below is still added, so the hint can be closed
    // all the same.
    if (PlaneUpgradeBGLayer* frame = PlaneUpgradeBGLayer::create(3, {{"bg", "mui100_4.png"},
                                                                     {"top", "mui100_2_4.png"},
                                                                     {"bottom", "mui100_3_4.png"},
                                                                     {"topEFF", "gdui6_1"},
                                                                     {"bottomEFF", "gdui6_2"}})) {
        frame->delegate = this;
        addChild(frame);
        engine::Label* text =
            engine::Label::createWithSystemFont(MyUtil::getChineseByKey("dic10092"), "Arial", 18);
        text->setColor(engine::Color3B(255, 255, 0));
        text->setPosition(visible.width / 2, 268);
        frame->addChild(text, kTextZ);
        frame->setOffset(engine::Vec2(0, -165));
        engine::Sprite* picture = FrameSprite::orEmpty("mz1.png");
        picture->setPosition(160, 415);
        frame->addChild(picture, kPictureZ);
    }
    engine::MenuItem* anywhere =
        engine::MenuItem::create([this](engine::RefCounted*) { tapped(); });
    // The item has no picture to take a size from, so it is given the whole visible area and
    // centred on it.
    anywhere->setContentSize(visible);
    anywhere->setPosition(visible.width / 2, visible.height / 2);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addChild(anywhere);
    // Lies above the frame, which is added at the default z of 0.
    addChild(menu, kTapZ);
    return true;
}

void BuyPlaneHint::tapped() {
    // Removal may drop the last reference to the hint; holding one keeps the object alive until
    // this method returns.
    const engine::RefPtr<BuyPlaneHint> held(this);
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    removeFromParent();
    const int plane = engine::SettingsStore::getInstance()->getIntegerForKey("buyPlaneId", 0);
    // The offer needs another parent, as the hint has just left the scene. Without a start page
    // the tap only closes the hint.
    engine::Node* startPage = UIScene::getInstance()->getChildByTag(UIScene::kStartPageTag);
    if (startPage == nullptr) {
        return;
    }
    if (ChargingLayer* offer = ChargingLayer::createChargingLayerWithIdAndNumber(
            ChoosePlaneLayer::planePackOf(plane), 100)) {
        startPage->addChild(offer, kOfferZ);
    }
}
