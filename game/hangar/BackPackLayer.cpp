/*
 * Runs the backpack window: a frame that carries the buttons and a body that holds the tabs, the
 * item table and the total. It opens in normal mode; the big button enters sell mode, the left
 * button leaves it and the right button asks to confirm a sale. The choices themselves are not
 * kept here but as flags on the bag entries, so leaving sell mode has to clear those flags before
 * the table and the total are drawn again. After a sale the same redraw runs with the check boxes
 * still on.
 */
#include "game/hangar/BackPackLayer.h"

#include "engine/armature/Armature.h"
#include "engine/scene/Menu.h"
#include "game/app/AudioUtil.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/YiJie.h"
#include "game/data/MyUtil.h"
#include "game/hangar/BackPackShowLayer.h"
#include "game/hangar/BackPackTableView.h"
#include "game/hangar/BagSale.h"
#include "game/hangar/TextInfo.h"

BackPackLayer* BackPackLayer::create() {
    auto* layer = new BackPackLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool BackPackLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // With the big button and the side buttons both given, the frame opens on the big button:
    // normal mode.
    frame = PlaneUpgradeBGLayer::create(19, {{"bg", "mui100_4.png"},
                                             {"top", "mui100_2.png"},
                                             {"bottom", "mui100_3.png"},
                                             {"title", "mui100_1.png"},
                                             {"titleTXT", "mui100_txt5.png"},
                                             {"btnNormalImage", "mui_bnt1_3.png"},
                                             {"btnSelectImage", "mui_bnt1_4.png"},
                                             {"1", "mui_txt1_7.png"},
                                             {"2", "mui_txt1_8.png"},
                                             {"btnEFF", "gdui4_1"},
                                             {"topEFF", "gdui2_1"},
                                             {"bottomEFF", "gdui3_1"},
                                             {"closeNormalImage", "close1_1.png"},
                                             {"closeSelectImage", "close1_2.png"},
                                             {"leftBtnNormalImage", "mui_bnt3_5.png"},
                                             {"leftBtnSelectImage", "mui_bnt3_6.png"},
                                             {"rightBtnNormalImage", "mui_bnt4_3.png"},
                                             {"rightBtnSelectImage", "mui_bnt4_4.png"},
                                             {"3", "mui_txt3_1.png"},
                                             {"4", "mui_txt3_2.png"},
                                             {"5", "mui_txt4_1.png"},
                                             {"6", "mui_txt4_2.png"}});
    body = BackPackShowLayer::create();
    if (frame == nullptr || body == nullptr) {
        return false;
    }
    // The frame reports its buttons through this pointer; the body needs no such link, because the
    // window calls it directly.
    frame->delegate = this;
    addChild(frame);
    addChild(body);
    return true;
}

void BackPackLayer::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    removeFromParent();
}

void BackPackLayer::clickBigBtn() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    // The whole bag counts here, not just the tab on view, so sell mode can open on an empty tab
    // while another tab holds items.
    if (MyUtil::getUserPackage().empty()) {
        YiJie::showFloatingTip(MyUtil::getChineseByKey("mykcsdwp!"));
        return;
    }
    showSellMode(true);
    body->table->reloadDtatWithIsBtn(true);
}

void BackPackLayer::clickLeftBtn() {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    showSellMode(false);
    // The flags are cleared before the redraw because the rows are read from the bag entries. The
    // total comes last: it then finds nothing selected and hides its row.
    BagSale::clearSelections();
    body->table->reloadDtatWithIsBtn(false);
    body->updateShow();
}

void BackPackLayer::clickRightBtn() {
    // One confirmation at a time: a second one would find the items already sold.
    if (getChildByTag(kConfirmationTag) != nullptr) {
        return;
    }
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    // This tests worth, not how many are ticked: chosen entries with a price of 0 add up to 0 and
    // get the tip too.
    if (BagSale::selectedValue() <= 0) {
        YiJie::showFloatingTip(MyUtil::getChineseByKey("qxzwp"));
        return;
    }
    if (TextInfo* confirmation = TextInfo::create()) {
        confirmation->owner = this;
        addChild(confirmation, 0, kConfirmationTag);
    }
}

void BackPackLayer::updateShow() {
    body->table->reloadDtatWithIsBtn(true);
    body->updateShow();
}

// The big button and the left and right pair are never shown together. Each button's effect is a
// separate node, so it has to be switched along with its menu.
void BackPackLayer::showSellMode(bool on) {
    frame->bigButtonMenu->setVisible(!on);
    frame->bigButtonEffect->setVisible(!on);
    frame->leftButtonMenu->setVisible(on);
    frame->leftButtonEffect->setVisible(on);
    frame->rightButtonMenu->setVisible(on);
    frame->rightButtonEffect->setVisible(on);
}
