#include "SignInRoadStep.h"

#include <cstdint>
#include <functional>
#include <string>

#include "MenuRoad.h"
#include "RewardWatcher.h"
#include "RoadTaps.h"
#include "engine/scene/ControlButton.h"
#include "engine/services/SettingsStore.h"
#include "engine/testing/Host.h"
#include "game/app/UIScene.h"
#include "game/menu/FirstShowLayer.h"
#include "game/menu/StageChoose.h"
#include "game/rewards/SingInDailyLayer.h"

namespace {

SingInDailyLayer* dialogOn(const engine::Node* title) {
    for (engine::Node* child : title->getChildren()) {
        if (auto* dialog = dynamic_cast<SingInDailyLayer*>(child)) {
            return dialog;
        }
    }
    return nullptr;
}

// The backdrop's base picture has the button's tag too.
const engine::Node* signInButtonOf(const FirstShowLayer* title) {
    const engine::Node* backdrop = title->getChildByTag(FirstShowLayer::kBackdropTag);
    if (backdrop == nullptr) {
        return nullptr;
    }
    for (const engine::Node* child : backdrop->getChildren()) {
        if (child->getTag() == FirstShowLayer::kSignInButtonTag &&
            dynamic_cast<const engine::ControlButton*>(child) != nullptr) {
            return child;
        }
    }
    return nullptr;
}

bool popUpOpen() {
    return UIScene::getInstance()->getChildByName(FirstShowLayer::kRewardPopUpName) != nullptr;
}

// Steps at least one frame, so that the watchers see what the tap did, and until `done` holds.
bool stepPast(RoadSteps& steps, const std::function<bool()>& done, const std::string& timeout) {
    const uint64_t tapped = steps.host().getFrame();
    return steps.stepUntil(
        [&steps, tapped, &done] { return steps.host().getFrame() > tapped && done(); }, timeout);
}

bool claim(RoadSteps& steps, const FirstShowLayer* title, const SingInDailyLayer* dialog) {
    const bool claimedBefore = dialog->getGetIt();
    const std::string before = RewardWatcher::storesText();
    if (!RoadTaps::tapControl(steps, RoadTaps::bigButtonOf(dialog), "SingInDailyLayer",
                              "big button")) {
        return false;
    }
    const auto dialogClosed = [title] { return dialogOn(title) == nullptr; };
    if (claimedBefore) {
        steps.note("today's sign-in was already claimed");
        return stepPast(steps, dialogClosed, "the sign-in dialog SingInDailyLayer did not close");
    }
    if (!stepPast(steps, popUpOpen, "the sign-in's reward pop-up did not open")) {
        return false;
    }
    steps.note("tap the reward pop-up away");
    steps.host().tap(engine::Vec2(5, 5));
    if (!stepPast(
            steps, [&dialogClosed] { return !popUpOpen() && dialogClosed(); },
            "the sign-in's reward pop-up and dialog did not close")) {
        return false;
    }
    const int day = engine::SettingsStore::getInstance()->getIntegerForKey("lianxu", 0);
    steps.note("signed in on day " + std::to_string(day) + ": " + before + " -> " +
               RewardWatcher::storesText());
    return true;
}

}  // namespace

bool SignInRoadStep::signIn(RoadSteps& steps) {
    FirstShowLayer* title = MenuRoad::titleScreen();
    if (title == nullptr) {
        return steps.fail("the title screen FirstShowLayer is not open");
    }
    if (dialogOn(title) != nullptr) {
        return claimIfOpen(steps);
    }
    // The guide's pointers come a frame after the screen.
    if (!steps.stepUntil([title] { return title->getNumberOfRunningActions() == 0; },
                         "the title screen FirstShowLayer did not settle")) {
        return false;
    }
    if (title->getChildByTag(StageChoose::kStartGuideTag) != nullptr ||
        title->getChildByTag(StageChoose::kNextGuideTag) != nullptr) {
        return steps.fail("FirstShowLayer's new-player pointer takes every other touch");
    }
    if (!RoadTaps::tapControl(steps, signInButtonOf(title), "FirstShowLayer", "sign-in button")) {
        return false;
    }
    const SingInDailyLayer* dialog = dialogOn(title);
    if (dialog == nullptr) {
        return steps.fail("the sign-in button opened no sign-in dialog SingInDailyLayer");
    }
    steps.note("sign-in dialog SingInDailyLayer open");
    return claim(steps, title, dialog);
}

bool SignInRoadStep::claimIfOpen(RoadSteps& steps) {
    const FirstShowLayer* title = MenuRoad::titleScreen();
    const SingInDailyLayer* dialog = title != nullptr ? dialogOn(title) : nullptr;
    if (dialog == nullptr) {
        return true;
    }
    steps.note("sign-in dialog SingInDailyLayer open by itself");
    return claim(steps, title, dialog);
}
