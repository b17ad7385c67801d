/*
 * Asks the player to confirm a backpack sale and carries it out. The dialog is the delegate of its
 * yes/no frame, so the left button cancels and the right one sells through BagSale, shows the gold
 * in a tip and credits it. Whatever the outcome, the right button refreshes the owner and closes
 * the dialog.
 */
#include "game/hangar/TextInfo.h"

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "game/app/AudioUtil.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/YiJie.h"
#include "game/data/ClampedInt.h"
#include "game/data/DataTextFormat.h"
#include "game/data/MyUtil.h"
#include "game/hangar/BagSale.h"

TextInfo* TextInfo::create() {
    auto* dialog = new TextInfo();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool TextInfo::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    PlaneUpgradeBGLayer* frame = PlaneUpgradeBGLayer::create(6, PlaneUpgradeBGLayer::yesNoRoles());
    if (frame == nullptr) {
        return false;
    }
    frame->delegate = this;
    addChild(frame);
    engine::Label* question =
        engine::Label::createWithSystemFont(MyUtil::getChineseByKey("sfqdcsxddwp?"), "Arial", 18);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    question->setPosition(visible.width / 2, visible.height / 2);
    addChild(question);
    return true;
}

void TextInfo::clickLeftBtn() {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    removeFromParent();
}

void TextInfo::clickRightBtn() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    long long value = 0;
    // The bag reaches the disk before the gold is credited; a failed save sells nothing.
    if (BagSale::sellSelected(value)) {
        // The total is a long long, so it is brought into int range once, and the tip and the
        // credit use the same figure.
        const int gold = ClampedInt::toInt(value);
        YiJie::showFloatingTip(fillDataText(MyUtil::getChineseByKey("cswphdzs"), {gold}));
        MyUtil::addUserGold(gold);
    }
    // The owner is refreshed even when the sale failed, and before the removal, which may free
    // this dialog and its owner field.
    if (owner != nullptr) {
        owner->updateShow();
    }
    removeFromParent();
}
