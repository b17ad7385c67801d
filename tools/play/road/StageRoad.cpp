#include "StageRoad.h"

#include <string>

#include "BattleView.h"
#include "engine/core/Director.h"
#include "engine/testing/Host.h"
#include "game/app/UIScene.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/scene/PlaneLayer.h"

namespace {

// Taps come from a finger of their own, apart from the steering one.
constexpr int kTappingFinger = 1;

bool shownChild(const engine::Node* scene, int tag) {
    const engine::Node* child = scene->getChildByTag(tag);
    return child != nullptr && child->isVisible();
}

// Back in the menus: no battle and no loading screen, and a menu page showing.
bool menusOpen() {
    const UIScene* scene = UIScene::existingInstance();
    if (scene == nullptr || engine::Director::getInstance()->getRunningScene() != scene) {
        return false;
    }
    return scene->getChildByTag(UIScene::kBattleTag) == nullptr &&
           scene->getChildByTag(UIScene::kLoadingTag) == nullptr &&
           (shownChild(scene, UIScene::kStartPageTag) || shownChild(scene, UIScene::kTitleTag));
}

bool loadingScreenGone() {
    const UIScene* scene = UIScene::existingInstance();
    return scene != nullptr && scene->getChildByTag(UIScene::kLoadingTag) == nullptr;
}

bool resultDialogOpen() {
    const PlaneLayer* battle = BattleView::runningBattle();
    return battle != nullptr && BattleView::resultDialog(battle) != nullptr;
}

bool onScreen(engine::Vec2 point) {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    return point.x >= 0 && point.x <= screen.width && point.y >= 0 && point.y <= screen.height;
}

// The finger's movement that moves the fighter by `move` under its status effect; a frozen
// fighter moves by nothing anyway.
engine::Vec2 fingerMovement(engine::Vec2 move, PlaneDricetion effect) {
    switch (effect) {
        case DIRECTION_REVERSED:
            return -move;
        case DIRECTION_HALF:
            return move * 2.0f;
        default:
            return move;
    }
}

}  // namespace

StageRoad::StageRoad(RoadSteps& steps, int stage, uint32_t seed, bool pauseOnce, Pilot pilot)
    : steps(steps),
      stage(stage),
      pilot(pilot),
      pauseStep(pauseOnce ? PauseStep::Waiting : PauseStep::Done),
      autopilot(seed, pilot == Pilot::Dodge) {}

bool StageRoad::play() {
    if (!steps.stepUntil(
            [] { return BattleView::runningBattle() != nullptr || loadingScreenGone(); },
            "the battle did not start")) {
        return false;
    }
    if (BattleView::runningBattle() == nullptr) {
        steps.note("the battle loading screen went back to the menus");
        return steps.fail("no battle came: stage " + std::to_string(stage) +
                          "'s script is damaged or missing");
    }
    if (!steps.stepUntil(
            [] { return BattleView::runningBattle() == nullptr || resultDialogOpen(); },
            "the battle did not reach its result dialog", [this] { fly(); })) {
        return false;
    }
    if (!resultDialogOpen()) {
        return steps.fail("the battle ended without a result dialog");
    }
    return closeResultAndReturn();
}

bool StageRoad::closeResultAndReturn() {
    lift();
    if (!steps.stepUntil([] { return !resultDialogOpen(); }, "the result dialog did not close",
                         [this] { pressBigButton(); })) {
        return false;
    }
    if (!steps.stepUntil(menusOpen, "the menus did not open again after the battle")) {
        return false;
    }
    steps.note("back at the menus");
    return true;
}

void StageRoad::fly() {
    PlaneLayer* battle = BattleView::runningBattle();
    if (battle == nullptr || !BattleView::fighterSteerable(battle)) {
        lift();
        return;
    }
    engine::Vec2 answer;
    if (BattleView::promptAnswer(battle, answer)) {
        lift();
        tapNowAndThen(answer, "tap the tutorial prompt");
        return;
    }
    // A still pilot leaves the fighter where it is and its skills unused.
    if (pauseOnceMidBattle(battle) || battle->pauseOpen || pilot == Pilot::Still) {
        lift();
        return;
    }
    engine::testing::Host& host = steps.host();
    if (!fingerDown) {
        finger = BattleView::fighterInWorld(battle);
        host.touchDown(finger);
        fingerDown = true;
        return;
    }
    BattleView::fillField(battle, field);
    engine::Vec2 skill;
    std::string control;
    // A skill is kept for when there is something to use it on.
    if (!field.enemies.empty() && BattleView::readySkill(battle, skill, control)) {
        tapNowAndThen(skill, "tap the " + control);
    }
    const engine::Vec2 next =
        finger + fingerMovement(autopilot.steer(field), battle->myPlane->getPlaneDirection());
    // A finger at the screen's edge is lifted and put down on the fighter again.
    if (!onScreen(next)) {
        lift();
        return;
    }
    finger = next;
    host.touchMove(finger);
}

bool StageRoad::pauseOnceMidBattle(const PlaneLayer* battle) {
    engine::Vec2 button;
    switch (pauseStep) {
        case PauseStep::Waiting:
            if (!battle->battleStarted || ++framesFighting < kPauseAfterFrames) {
                return false;
            }
            if (BattleView::goOnButtonInWorld(button)) {
                pauseStep = PauseStep::DialogOpen;
                return true;
            }
            if (BattleView::pauseButtonInWorld(battle, button)) {
                tapNowAndThen(button, "tap the pause button");
            }
            return true;
        case PauseStep::DialogOpen:
            if (!BattleView::goOnButtonInWorld(button)) {
                pauseStep = PauseStep::Done;
                return false;
            }
            tapNowAndThen(button, "tap the pause dialog's go-on button");
            return true;
        case PauseStep::Done:
            return false;
    }
    return false;
}

void StageRoad::lift() {
    if (fingerDown) {
        steps.host().touchUp();
        fingerDown = false;
    }
}

void StageRoad::pressBigButton() {
    const PlaneLayer* battle = BattleView::runningBattle();
    const GameResultLayer* dialog = battle != nullptr ? BattleView::resultDialog(battle) : nullptr;
    engine::Vec2 button;
    if (dialog != nullptr && BattleView::bigButtonInWorld(dialog, button)) {
        tapNowAndThen(button, "tap the result dialog's big button");
    }
}

void StageRoad::tapNowAndThen(engine::Vec2 at, const std::string& note) {
    if (framesToTap > 0) {
        --framesToTap;
        return;
    }
    framesToTap = kPressInterval;
    steps.note(note);
    steps.host().tap(at, kTappingFinger);
}
