/*
 * Lets the player type or draw a nickname and stores it once it passes a check. The dialog is
 * delegate to both its frame and its input box, so confirm, close and the keyboard's coming and
 * going all arrive as calls on it. The dice and the confirm step both work on editBox, which init
 * has to create before either can run. A drawn name is no more than text in the box and meets
 * checkName on confirming, like a typed one. Closing without confirming leaves the stored name as
 * it was.
 */
#include "game/menu/ShowInputName.h"

#include <algorithm>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/core/Director.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/EditBox.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/app/YiJie.h"
#include "game/data/MyUtil.h"

namespace {

constexpr float kFrameHeight = 5;
constexpr int kFrameZOrder = 1000;
constexpr int kFrameTag = 1000;
constexpr int kOnFrameZOrder = 1000;
// The dice menu hangs on the layer beside the frame, so it needs an order above the frame's 1000
// to lie over it. The box and the hint are children of the frame, and their order counts among its
// children.
constexpr int kDiceZOrder = 10000;
constexpr float kDiceOffsetX = 165;
constexpr float kHintOffsetY = -65;
constexpr float kKeyboardSeconds = 0.1f;
constexpr int kBoxFontSize = 20;

const PlaneUpgradeBGLayer::RoleMap& frameRoles() {
    // Built on the first call and then shared by reference, so it outlives every dialog that uses
    // it.
    static const PlaneUpgradeBGLayer::RoleMap roles = {{"title", "mui100_1.png"},
                                                       {"titleTXT", "mui100_txt14.png"},
                                                       {"bg", "mui100_4.png"},
                                                       {"top", "mui100_2.png"},
                                                       {"bottom", "mui100_3.png"},
                                                       {"btnNormalImage", "mui_bnt1_5.png"},
                                                       {"btnSelectImage", "mui_bnt1_6.png"},
                                                       {"1", "mui_txt3_5.png"},
                                                       {"2", "mui_txt3_6.png"},
                                                       {"closeNormalImage", "close1_1.png"},
                                                       {"closeSelectImage", "close1_2.png"},
                                                       {"btnEFF", "gdui4_1"},
                                                       {"topEFF", "gdui2_1"},
                                                       {"bottomEFF", "gdui3_1"}};
    return roles;
}

}  // namespace

bool ShowInputName::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre(visible.width / 2, visible.height / 2);

    PlaneUpgradeBGLayer* frame = PlaneUpgradeBGLayer::create(kFrameHeight, frameRoles());
    // Whoever carries the box and the hint. Without a frame the layer does, so the code below can
    // add to holder with no further null check.
    engine::Node* holder = frame;
    if (frame != nullptr) {
        frame->delegate = this;
        addChild(frame, kFrameZOrder, kFrameTag);
    } else {
        holder = this;
    }

    engine::Scale9Sprite* background =
        engine::Scale9Sprite::createWithSpriteFrameName("wjui1_2.png");
    // A missing picture is replaced by an empty background, since the box needs one to take its
    // size from.
    if (background == nullptr) {
        background = engine::Scale9Sprite::create();
    }
    background->setScale(0.6f, 1);
    editBox = engine::EditBox::create(background->getContentSize(), background);
    editBox->setPosition(centre);
    editBox->setPlaceHolder(MyUtil::getChineseByKey("dic10089"));
    editBox->setFontSize(kBoxFontSize);
    editBox->setDelegate(this);
    holder->addChild(editBox, kOnFrameZOrder);

    // The same picture is created twice because the normal and the pressed look are two nodes, and
    // a node can have one parent at a time.
    engine::MenuItemSprite* dice = engine::MenuItemSprite::create(
        FrameSprite::orEmpty("name_icon.png"), FrameSprite::orEmpty("name_icon.png"),
        [this](engine::RefCounted*) { drawRandomName(); });
    dice->setPosition(centre + engine::Vec2(kDiceOffsetX, 0));
    engine::Menu* diceMenu = engine::Menu::create(dice, nullptr);
    diceMenu->setPosition(0, 0);
    addChild(diceMenu, kDiceZOrder);

    engine::Label* hint =
        engine::Label::createWithSystemFont(MyUtil::getChineseByKey("dic10088"), "Arial", 16);
    hint->setPosition(centre + engine::Vec2(0, kHintOffsetY));
    hint->setColor(engine::Color3B(0, 204, 255));
    holder->addChild(hint, kOnFrameZOrder);
    return true;
}

void ShowInputName::drawRandomName() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    editBox->setText(MyUtil::getRandomName());
}

bool ShowInputName::checkName(std::string name) {
    // The size is in bytes, not characters: six Chinese characters of three bytes make 18 and
    // pass, a seventh makes 21 and is refused.
    if (name.empty() || name.size() > kMaxNameBytes) {
        return false;
    }
    const std::vector<std::string>& blocked = *MyUtil::getPBNames();
    return std::find(blocked.begin(), blocked.end(), name) == blocked.end();
}

void ShowInputName::clickBigBtn() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    const std::string name = editBox->getText();
    if (!checkName(name)) {
        YiJie::showFloatingTip(MyUtil::getChineseByKey("dic10093"));
        return;
    }
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    // The name is stored before UIScene refreshes its display of it, and the flush saves it
    // without waiting for a later one. Removing the dialog comes last because that may free it.
    settings->setStringForKey("username", name);
    settings->flush();
    UIScene::getInstance()->refreshUserName();
    removeFromParent();
}

void ShowInputName::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    // The dialog goes first, so that textures used by it alone count as unused when the cache is
    // cleared. After the removal no member may be touched.
    removeFromParent();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void ShowInputName::editBoxEditingDidBegin(engine::EditBox* /*box*/) {
    // The move is relative to where the dialog stands, so each start of editing needs its matching
    // end: up 100, then down 100, brings it back.
    runAction(engine::MoveBy::create(kKeyboardSeconds, engine::Vec2(0, kKeyboardLift)));
}

void ShowInputName::editBoxEditingDidEnd(engine::EditBox* /*box*/) {
    runAction(engine::MoveBy::create(kKeyboardSeconds, engine::Vec2(0, -kKeyboardLift)));
}

void ShowInputName::editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) {}

void ShowInputName::editBoxReturn(engine::EditBox* /*box*/) {}
