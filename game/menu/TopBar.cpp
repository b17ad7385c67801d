/*
 * Lays the bar's pictures, name and figures straight on the window and keeps a menu beside them
 * for the top-up button. build names that menu "menu2" and addTopUp finds it by this name, so
 * build has to run first on the same window.
 */
#include "game/menu/TopBar.h"

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/DesignSize.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/menu/GoldFigure.h"
#include "game/rewards/ChargingLayer.h"

namespace {

constexpr int kBarZOrder = 495;
constexpr int kNameTag = 123;
constexpr int kVipTag = 124;
constexpr int kOfferZOrder = 500;

// A frame that cannot be made leaves out just its own picture.
void addFrame(engine::Node* window, const char* frame, const engine::Vec2& position) {
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame)) {
        sprite->setPosition(position);
        window->addChild(sprite, kBarZOrder);
    }
}

// The label is made even when it is not shown, because its width places the badge. A player
// without a name gets the text of "dic10090" in white instead of blue.
void addName(engine::Node* window, bool showName) {
    const std::string name = engine::SettingsStore::getInstance()->getStringForKey("username", "");
    engine::Label* label = engine::Label::createWithSystemFont(
        name.empty() ? MyUtil::getChineseByKey("dic10090") : name, "Arial", 16);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(50, 829);
    label->setColor(name.empty() ? engine::Color3B(255, 255, 255) : engine::Color3B(0, 204, 255));
    // A label 80 wide puts the badge at x = 50 + 80 + 22 = 152.
    const engine::Vec2 vipPosition =
        label->getPosition() + engine::Vec2(label->getContentSize().width + 22, 0);
    if (showName) {
        window->addChild(label, kBarZOrder, kNameTag);
    }

    // Added for players without VIP too, then left empty, so the tag finds a node either way.
    engine::Sprite* vip = engine::Sprite::create();
    window->addChild(vip, kBarZOrder, kVipTag);
    if (MyUtil::getUserInfoByType(USER_PLAYER_VIP, 0) > 0) {
        // Yellow replaces both the white and the blue chosen above.
        label->setColor(engine::Color3B(255, 255, 0));
        vip->setSpriteFrame(std::string("vip_icon.png"));
        vip->setPosition(vipPosition);
    }
}

}  // namespace

engine::Sprite* TopBar::build(engine::Node* window, bool showName) {
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the origin, its items are placed in window coordinates.
    menu->setPosition(0, 0);
    window->addChild(menu, kBarZOrder, "menu2");

    const engine::Vec2 iconPosition(315, 829);
    addFrame(window, "main_ui_diamonds.png", iconPosition);
    engine::Sprite* digits = engine::Sprite::create();
    digits->setPosition(iconPosition + engine::Vec2(25, -1));
    window->addChild(digits, kBarZOrder);
    GoldFigure::redraw(digits);

    addFrame(window, "main_ui_id.png", engine::Vec2(30, 829));
    addName(window, showName);
    return digits;
}

void TopBar::addTopUp(engine::Node* window) {
    // The cast gives null both when nothing has that name and when the node is no menu; either way
    // no button is added.
    auto* menu = dynamic_cast<engine::Menu*>(window->getChildByName("menu2"));
    engine::Sprite* normal = engine::Sprite::create("images/ui/main_ui_add.png");
    engine::Sprite* pressed = engine::Sprite::create("images/ui/main_ui_add.png");
    if (menu == nullptr || normal == nullptr || pressed == nullptr) {
        return;
    }
    normal->setScale(0.5f);
    pressed->setScale(0.5f);
    // The callback keeps a plain pointer to the window, relying on the button living in that
    // window's own menu.
    engine::MenuItemSprite* plus =
        engine::MenuItemSprite::create(normal, pressed, [window](engine::RefCounted*) {
            AudioUtil::playEffect("ui_open", false, 1, 0, 1);
            if (ChargingLayer* offer =
                    ChargingLayer::createChargingLayerWithIdAndNumber(pack_id::kTopUp, 100)) {
                window->addChild(offer, kOfferZOrder);
            }
        });
    plus->setPosition(475, kDesignHeight);
    menu->addChild(plus);
}
