/*
 * Asks the player to confirm leaving the game when the back key is used on a menu. openOnBackKey
 * filters the key and the game state, create builds the dialog, and the two click handlers either
 * close it again or ask the host to end. What ties them together is the flag exitDialogOpen on the
 * UIScene instance: init sets it, openOnBackKey checks it, and clickLeftBtn clears it.
 */
#include "game/menu/CloseGameUI.h"

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/app/YiJie.h"
#include "game/data/MyUtil.h"

CloseGameUI* CloseGameUI::create() {
    auto* dialog = new CloseGameUI();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

void CloseGameUI::openOnBackKey(engine::Node* owner, engine::EventKeyboard::KeyCode keyCode,
                                int zOrder) {
    if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK &&
        keyCode != engine::EventKeyboard::KeyCode::KEY_BACKSPACE) {
        return;
    }
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    // Both guide flags default to true, so a store that never saved them counts as a guide still
    // running.
    if (settings->getBoolForKey("isXinShou1", true) ||
        settings->getBoolForKey("isXinShou3", true) || UIScene::getInstance()->exitDialogOpen) {
        return;
    }
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    if (CloseGameUI* dialog = create()) {
        owner->addChild(dialog, zOrder);
    }
}

bool CloseGameUI::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    PlaneUpgradeBGLayer* frame = PlaneUpgradeBGLayer::create(3, PlaneUpgradeBGLayer::yesNoRoles());
    if (frame != nullptr) {
        frame->delegate = this;
        addChild(frame, 0);
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Label* question =
        engine::Label::createWithSystemFont(MyUtil::getChineseByKey("sgz,sfzdytcyx?"), "Arial", 18);
    question->setPosition(visible.width / 2, visible.height / 2);
    addChild(question);
    // Set only once the base init has succeeded; a dialog that failed earlier must not block later
    // ones.
    UIScene::getInstance()->exitDialogOpen = true;
    return true;
}

void CloseGameUI::clickLeftBtn() {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    // Cleared before the removal, because removeFromParent may drop the last reference to this
    // dialog.
    UIScene::getInstance()->exitDialogOpen = false;
    removeFromParent();
}

void CloseGameUI::clickRightBtn() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    YiJie::exit();
}
