/*
 * Supplies the parts that the battle's dialogs share. The battle is looked up by tag on the one UI
 * scene each time it is needed, so a dialog keeps no pointer to it and copes when none is running.
 * giveUp builds on that lookup, while the frame, hint and one-shot callback helpers work on the
 * node the caller hands in.
 */
#include "game/battle/scene/BattleDialogs.h"

#include <string>
#include <utility>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "game/app/UIScene.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MyUtil.h"

namespace battle_dialogs {

namespace {

constexpr int kTipZ = 45;

}  // namespace

PlaneLayer* runningBattle() {
    // The cast gives null both when the tag has no child and when that child is of another class.
    return dynamic_cast<PlaneLayer*>(UIScene::getInstance()->getChildByTag(PlaneLayer::kBattleTag));
}

void giveUp() {
    if (PlaneLayer* battle = runningBattle()) {
        // The failure dialog's own actions and timers must run, so the tree resumes first.
        PlaneLayer::resume(battle);
        battle->gameOverResultDialog();
    }
}

PlaneUpgradeBGLayer* addFrame(engine::Node* dialog, PlaneEventDelegate* owner, float height,
                              PlaneUpgradeBGLayer::RoleMap roles, int zOrder) {
    PlaneUpgradeBGLayer* frame = PlaneUpgradeBGLayer::create(height, std::move(roles));
    if (frame != nullptr) {
        // Set before the frame joins the dialog, so it has its receiver by the time it is on the
        // tree.
        frame->delegate = owner;
        dialog->addChild(frame, zOrder);
    }
    return frame;
}

void addRandomTip(engine::Node* dialog) {
    engine::Label* tip = engine::Label::createWithSystemFont(MyUtil::getRandomTip(), "Arial", 20);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    tip->setPosition(visible.width / 2, visible.height / 2);
    dialog->addChild(tip, kTipZ);
}

void onceComplete(engine::Armature* armature, std::function<void()> step) {
    armature->getAnimation()->setMovementEventCallFunc(
        [step = std::move(step)](engine::Armature* which, engine::MovementEventType type,
                                 const std::string&) {
            // Other movement events leave the callback in place, so the step keeps waiting for a
            // completion.
            if (type != engine::MovementEventType::COMPLETE) {
                return;
            }
            // Clearing the slot destroys this closure, so the step runs from a copy.
            const std::function<void()> run = step;
            which->getAnimation()->setMovementEventCallFunc(nullptr);
            run();
        });
}

}  // namespace battle_dialogs
