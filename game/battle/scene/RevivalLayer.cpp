/*
 * Builds the revive dialog from a shared frame and a question label, and carries out its two
 * buttons. Giving up hands over to the battle dialogs, while reviving finds the running battle,
 * takes one from the saved stock, resumes the battle and passes it the result. The stock is read
 * at the moment of the click, so the dialog keeps no count of its own.
 */
#include "game/battle/scene/RevivalLayer.h"

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "game/app/AudioUtil.h"
#include "game/app/PlaneEventCode.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/battle/scene/BattleDialogs.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MyUtil.h"
#include "game/data/UserDataType.h"

namespace {

constexpr int kFrameZ = -1;

}  // namespace

// The new layer belongs to the autorelease pool, so the caller must add it to a parent or retain
// it; a layer whose init fails is released here.
RevivalLayer* RevivalLayer::create() {
    auto* layer = new RevivalLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool RevivalLayer::init() {
    if (!engine::Node::init()) {
        return false;
    }
    // The frame's z of -1 puts it behind the question, which is added at the default z.
    battle_dialogs::addFrame(this, this, kFrameHeight,
                             {{"bg", "mui100_4.png"},
                              {"top", "mui100_2_4.png"},
                              {"bottom", "mui100_3.png"},
                              {"leftBtnNormalImage", "mui_bnt3_5.png"},
                              {"leftBtnSelectImage", "mui_bnt3_6.png"},
                              {"rightBtnNormalImage", "mui_bnt4_3.png"},
                              {"rightBtnSelectImage", "mui_bnt4_4.png"},
                              {"3", "mui_txt3_1.png"},
                              {"4", "mui_txt3_2.png"},
                              {"5", "wui_txt2_7.png"},
                              {"6", "wui_txt2_8.png"},
                              {"btnEFF", "gdui4_1"},
                              {"topEFF", "gdui6_1"},
                              {"bottomEFF", "gdui3_1"}},
                             kFrameZ);
    engine::Label* question =
        engine::Label::createWithSystemFont(MyUtil::getChineseByKey("dic10091"), "Arial", 20);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    question->setPosition(visible.width / 2, visible.height / 2);
    addChild(question);
    return true;
}

void RevivalLayer::clickLeftBtn() {
    // Leaving the parent may drop the last reference to the dialog, so this one keeps it alive
    // until the method returns.
    const engine::RefPtr<RevivalLayer> keepAlive(this);
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    battle_dialogs::giveUp();
    removeFromParent();
}

void RevivalLayer::clickRightBtn() {
    const engine::RefPtr<RevivalLayer> keepAlive(this);
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    PlaneLayer* battle = battle_dialogs::runningBattle();
    // Checked before the stock is touched, so that no revive is spent when there is no battle to
    // return to.
    if (battle == nullptr) {
        removeFromParent();
        return;
    }
    // The stock never goes below zero: with none left there is nothing to spend, and the dialog
    // stays for the player to give up.
    const long long held = MyUtil::getUserInfoByType(USER_REVIVAL_NUM, 0);
    if (held < 1) {
        return;
    }
    // The revive is paid for before the battle learns of it: a stock of 3 is saved as 2, and a
    // stock of 1 as 0. The battle is then resumed before it receives the result.
    MyUtil::saveUserInfoByType(USER_REVIVAL_NUM, held - 1, 0);
    PlaneLayer::resume(battle);
    battle->onResultValue(kRevive);
    removeFromParent();
}
