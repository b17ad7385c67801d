/*
 * Plays the lottery page by tapping its controls: a step finds a control in the node tree, taps it
 * and waits until the tree shows the result, returning false at the first thing that fails. open
 * has to succeed first, because it stores the page and wheel pointers that the later steps read;
 * close clears them once the page is gone. A top-up and a draw end alike, with a reward pop-up
 * that is tapped away before the next step may tap.
 */
#include "LotteryRoadStep.h"

#include <string>

#include "RewardWatcher.h"
#include "RoadTaps.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Host.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/menu/FirstShowLayer.h"
#include "game/rewards/ChargingLayer.h"
#include "game/rewards/LotteryDrawLayer.h"
#include "game/rewards/ShowLotteryLayer.h"

namespace {

// The pop-up hangs on the UIScene and not on the lottery page, so one test serves both the top-up
// and the draws.
bool popUpOpen() {
    return UIScene::getInstance()->getChildByName(FirstShowLayer::kRewardPopUpName) != nullptr;
}

// Somewhere no control is: the pop-up closes on any touch.
const engine::Vec2 kAwayFromControls(5, 5);

}  // namespace

// Keeps the name as a pointer, not a copy, so the text must outlive this object: pageOpen reads it
// again as late as close.
bool LotteryRoadStep::open(engine::Node* holder, const char* pageName) {
    parent = holder;
    name = pageName;
    if (!steps.stepUntil([this] { return pageOpen(); },
                         "the lottery page ShowLotteryLayer did not open")) {
        return false;
    }
    page = dynamic_cast<ShowLotteryLayer*>(parent->getChildByName(name));
    wheel = dynamic_cast<LotteryDrawLayer*>(page->getChildByName("choujianglayer"));
    if (wheel == nullptr) {
        return steps.fail("the lottery page ShowLotteryLayer has no wheel LotteryDrawLayer");
    }
    steps.note("lottery page ShowLotteryLayer open: " + RewardWatcher::storesText());
    return steps.stepUntil([this] { return page->getNumberOfRunningActions() == 0; },
                           "the lottery page ShowLotteryLayer did not settle");
}

// Asks the parent again instead of reading the stored page pointer, so the answer stays valid
// after the page has been removed.
bool LotteryRoadStep::pageOpen() const {
    return dynamic_cast<ShowLotteryLayer*>(parent->getChildByName(name)) != nullptr;
}

bool LotteryRoadStep::takeTopUp() {
    const engine::Node* plus = RoadTaps::firstItemOf(page->getChildByName("menu2"));
    if (!RoadTaps::tapControl(steps, plus, "ShowLotteryLayer", "\"+\"")) {
        return false;
    }
    ChargingLayer* dialog = RoadTaps::packDialogOn(page);
    if (dialog == nullptr) {
        return steps.fail("the lottery page's \"+\" opened no pack dialog ChargingLayer");
    }
    steps.note("pack dialog ChargingLayer open on pack " + std::to_string(dialog->getId()));
    const PlaneUpgradeBGLayer* frame = RoadTaps::dialogFrameOf(dialog);
    if (!RoadTaps::tapControl(
            steps, frame != nullptr ? RoadTaps::firstItemOf(frame->bigButtonMenu) : nullptr,
            "ChargingLayer", "buy button")) {
        return false;
    }
    if (!steps.stepUntil([] { return popUpOpen(); }, "the top-up's reward pop-up did not open")) {
        return false;
    }
    steps.note("tap the reward pop-up away");
    steps.host().tap(kAwayFromControls);
    // Both have to go: a pack dialog still on the page would mean the next step starts with the
    // page covered.
    return steps.stepUntil(
        [this] { return !popUpOpen() && RoadTaps::packDialogOn(page) == nullptr; },
        "the top-up's reward pop-up and pack dialog did not close");
}

bool LotteryRoadStep::drawOnce() {
    return draw(LotteryDrawLayer::kOneDrawTag, "one-draw button");
}

bool LotteryRoadStep::drawTen() {
    return draw(LotteryDrawLayer::kTenDrawsTag, "ten-draw button");
}

bool LotteryRoadStep::draw(int buttonTag, const char* what) {
    const engine::Node* button = nullptr;
    for (const engine::Node* child : wheel->boardNode->getChildren()) {
        if (dynamic_cast<const engine::Menu*>(child) != nullptr) {
            button = child->getChildByTag(buttonTag);
        }
    }
    if (!RoadTaps::tapControl(steps, button, "LotteryDrawLayer", what)) {
        return false;
    }
    if (!steps.stepUntil([] { return popUpOpen(); },
                         std::string("the reward pop-up of the ") + what + " did not open")) {
        return false;
    }
    steps.note("tap the reward pop-up away");
    steps.host().tap(kAwayFromControls);
    // The pop-up's going is not enough. Waiting for isReady as well lets a second draw follow at
    // once on the new board.
    if (!steps.stepUntil([this] { return !popUpOpen() && wheel->isReady; },
                         "the lottery board LotteryDrawLayer was not redrawn")) {
        return false;
    }
    steps.note("lottery board LotteryDrawLayer redrawn");
    return true;
}

bool LotteryRoadStep::close() {
    const auto* frame = dynamic_cast<const PlaneUpgradeBGLayer*>(page->getChildByName("choujiang"));
    if (!RoadTaps::tapControl(steps,
                              frame != nullptr ? RoadTaps::firstItemOf(frame->closeMenu) : nullptr,
                              "ShowLotteryLayer", "close button")) {
        return false;
    }
    if (!steps.stepUntil([this] { return !pageOpen(); },
                         "the lottery page ShowLotteryLayer did not close")) {
        return false;
    }
    // The parent no longer holds the page, so neither pointer may be used until open sets them
    // again.
    page = nullptr;
    wheel = nullptr;
    steps.note("lottery page ShowLotteryLayer closed: " + RewardWatcher::storesText());
    return true;
}
