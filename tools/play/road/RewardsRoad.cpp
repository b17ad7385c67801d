#include "RewardsRoad.h"

#include <string>

#include "ChargingLayer.h"
#include "FirstShowLayer.h"
#include "LotteryDrawLayer.h"
#include "MenuRoad.h"
#include "PlaneUpgradeBGLayer.h"
#include "RewardWatcher.h"
#include "RoadTaps.h"
#include "ShowLotteryLayer.h"
#include "UIScene.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Host.h"

namespace {

constexpr int kLotteryPageZ = 500;

bool popUpOpen() {
    return UIScene::getInstance()->getChildByName(FirstShowLayer::kRewardPopUpName) != nullptr;
}

}  // namespace

bool RewardsRoad::play() {
    return openLotteryPage() && takeTopUp() &&
           draw(LotteryDrawLayer::kOneDrawTag, "one-draw button") &&
           draw(LotteryDrawLayer::kTenDrawsTag, "ten-draw button") && closeLotteryPage();
}

bool RewardsRoad::openLotteryPage() {
    FirstShowLayer* title = MenuRoad::titleScreen();
    if (title == nullptr) {
        return steps.fail("the title screen FirstShowLayer is not open");
    }
    // No control opens the page yet (the evolution screen will): the road opens it where the
    // title screen's lottery item puts it.
    page = new ShowLotteryLayer();
    if (!page->init()) {
        page->release();
        return steps.fail("the lottery page ShowLotteryLayer could not be made");
    }
    title->addChild(page, kLotteryPageZ, "cj");
    page->release();
    wheel = dynamic_cast<LotteryDrawLayer*>(page->getChildByName("choujianglayer"));
    if (wheel == nullptr) {
        return steps.fail("the lottery page ShowLotteryLayer has no wheel LotteryDrawLayer");
    }
    steps.note("lottery page ShowLotteryLayer open: " + RewardWatcher::storesText());
    return steps.stepUntil([this] { return page->getNumberOfRunningActions() == 0; },
                           "the lottery page ShowLotteryLayer did not settle");
}

bool RewardsRoad::takeTopUp() {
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
    steps.host().tap(engine::Vec2(5, 5));
    return steps.stepUntil(
        [this] { return !popUpOpen() && RoadTaps::packDialogOn(page) == nullptr; },
        "the top-up's reward pop-up and pack dialog did not close");
}

bool RewardsRoad::draw(int buttonTag, const char* what) {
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
    steps.host().tap(engine::Vec2(5, 5));
    if (!steps.stepUntil([this] { return !popUpOpen() && wheel->isReady; },
                         "the lottery board LotteryDrawLayer was not redrawn")) {
        return false;
    }
    steps.note("lottery board LotteryDrawLayer redrawn");
    return true;
}

bool RewardsRoad::closeLotteryPage() {
    const auto* frame = dynamic_cast<const PlaneUpgradeBGLayer*>(page->getChildByName("choujiang"));
    if (!RoadTaps::tapControl(steps,
                              frame != nullptr ? RoadTaps::firstItemOf(frame->closeMenu) : nullptr,
                              "ShowLotteryLayer", "close button")) {
        return false;
    }
    const FirstShowLayer* title = MenuRoad::titleScreen();
    if (!steps.stepUntil([title] { return title->getChildByName("cj") == nullptr; },
                         "the lottery page ShowLotteryLayer did not close")) {
        return false;
    }
    page = nullptr;
    wheel = nullptr;
    steps.note("lottery page ShowLotteryLayer closed: " + RewardWatcher::storesText());
    return true;
}
