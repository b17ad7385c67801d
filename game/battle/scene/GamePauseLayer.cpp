/*
 * Runs the two ways out of the battle's pause. Giving up removes the dialog and then asks the
 * battle for its failure dialog. Going on, by the right button or the close button, swaps the
 * dialog's content for a countdown; when that completes, the layer removes itself and sends the
 * battle its resume code. Both ways look the battle up at the moment they need it, so the layer
 * stores no pointer to it.
 */
#include "game/battle/scene/GamePauseLayer.h"

#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "game/app/AudioUtil.h"
#include "game/app/PlaneEventCode.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/battle/scene/BattleDialogs.h"
#include "game/battle/scene/PlaneLayer.h"

namespace {

constexpr int kFrameZ = -100;

}  // namespace

GamePauseLayer* GamePauseLayer::create() {
    auto* layer = new GamePauseLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GamePauseLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    battle_dialogs::addFrame(this, this, kFrameHeight,
                             {{"title", "mui100_1.png"},
                              {"titleTXT", "wui_til1_2.png"},
                              {"bg", "mui100_4.png"},
                              {"top", "mui100_2.png"},
                              {"bottom", "mui100_3.png"},
                              {"leftBtnNormalImage", "mui_bnt3_5.png"},
                              {"leftBtnSelectImage", "mui_bnt3_6.png"},
                              {"rightBtnNormalImage", "mui_bnt4_3.png"},
                              {"rightBtnSelectImage", "mui_bnt4_4.png"},
                              {"3", "wui_txt2_5.png"},
                              {"4", "wui_txt2_6.png"},
                              {"5", "wui_txt2_3.png"},
                              {"6", "wui_txt2_4.png"},
                              {"closeNormalImage", "close1_1.png"},
                              {"closeSelectImage", "close1_2.png"},
                              {"btnEFF", "gdui4_1"},
                              {"topEFF", "gdui2_1"},
                              {"bottomEFF", "gdui3_1"}},
                             kFrameZ);
    battle_dialogs::addRandomTip(this);
    return true;
}

void GamePauseLayer::clickLeftBtn() {
    // Removal may drop the last reference while this method is still running.
    const engine::RefPtr<GamePauseLayer> keepAlive(this);
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    // The pause dialog leaves the scene before the failure dialog is asked for.
    removeFromParent();
    battle_dialogs::giveUp();
}

void GamePauseLayer::clickRightBtn() {
    closeAllLayer(this);
}

void GamePauseLayer::closeAllLayer(engine::Node*) {
    // The frame goes with its buttons, so a second tap has nothing to hit.
    const engine::RefPtr<GamePauseLayer> keepAlive(this);
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    removeAllChildren();
    engine::Armature* countdown = engine::Armature::create("war_eff_c");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    countdown->setPosition(visible.width / 2, visible.height / 2);
    // Added after the children were cleared, otherwise it would be removed with them.
    addChild(countdown);
    AudioUtil::playEffect("countdown", false, 1, 0, 1);
    // The step is set before play starts the movement whose end it waits for.
    battle_dialogs::onceComplete(countdown, [this] {
        // Holds the layer through the resume call, which comes after it has left its parent.
        const engine::RefPtr<GamePauseLayer> self(this);
        removeFromParent();
        if (PlaneLayer* battle = battle_dialogs::runningBattle()) {
            battle->onResultValue(kResumeAfterPause);
        }
    });
    countdown->getAnimation()->play("wareff_c1");
}

void GamePauseLayer::initContent() {}
