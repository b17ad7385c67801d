/*
 * Claims the online gift in three steps that share no stored state: open the gift screen from the
 * title screen, wait out the countdown and claim, then close the screen. The screen is looked up
 * again by name under the title screen each time it is needed. The log notes pair values taken
 * before the claim with values read after it, so the order of reads and taps matters.
 */
#include "GiftRoadStep.h"

#include <string>

#include "MenuRoad.h"
#include "RewardWatcher.h"
#include "RoadTaps.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Host.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/data/MyUtil.h"
#include "game/menu/FirstShowLayer.h"
#include "game/rewards/GiftCell.h"
#include "game/rewards/GiftLayer.h"

namespace {

// How long the reward pop-up stays up before the road touches it away, counted in checks of the
// wait.
constexpr int kPopUpFrames = 30;

GiftLayer* giftScreen() {
    FirstShowLayer* title = MenuRoad::titleScreen();
    return title != nullptr ? dynamic_cast<GiftLayer*>(title->getChildByName(GiftLayer::kName))
                            : nullptr;
}

long long onlineIndex() {
    return MyUtil::getUserInfoByType(USER_ONLINE_INDEX, 0);
}

// The pop-up hangs on UIScene itself, not on the gift screen, so it has to be looked for there.
bool popUpOpen() {
    return UIScene::getInstance()->getChildByName(FirstShowLayer::kRewardPopUpName) != nullptr;
}

// Cells that the screen does not show are skipped, and a comma goes only before the second and
// later ones. With no cell at all the text is "none".
std::string offersText(const GiftLayer& screen) {
    std::string text;
    for (const char* name :
         {GiftLayer::kOnlineCellName, GiftLayer::kVipCellName, GiftLayer::kNewPlayerCellName}) {
        if (const auto* cell = dynamic_cast<const GiftCell*>(screen.getChildByName(name))) {
            text += std::string(text.empty() ? "" : ", ") + name + " \"" + cell->model->name +
                    "\" (" + std::to_string(cell->model->rewardParams->size()) + " rewards)";
        }
    }
    return text.empty() ? "none" : text;
}

// The button sits two levels down, in the menu on the cell's background; null means that one of
// the two is missing.
const engine::Node* claimButton(const GiftCell& cell) {
    const engine::Node* menu = cell.background->getChildByName("menu");
    return menu != nullptr ? menu->getChildByName("btn") : nullptr;
}

bool openScreen(RoadSteps& steps) {
    FirstShowLayer* title = MenuRoad::titleScreen();
    const engine::Node* backdrop =
        title != nullptr ? title->getChildByTag(FirstShowLayer::kBackdropTag) : nullptr;
    if (!RoadTaps::tapControl(steps,
                              backdrop != nullptr ? backdrop->getChildByName("libao") : nullptr,
                              "FirstShowLayer", "gift button")) {
        return false;
    }
    if (!steps.stepUntil([] { return giftScreen() != nullptr; },
                         "the gift screen GiftLayer did not open")) {
        return false;
    }
    steps.note("gift screen GiftLayer open: offers " + offersText(*giftScreen()));
    return true;
}

// Needs the gift screen open, since it uses giftScreen() without a null check; openScreen() has
// waited for that.
bool claim(RoadSteps& steps) {
    const auto* cell =
        dynamic_cast<const GiftCell*>(giftScreen()->getChildByName(GiftLayer::kOnlineCellName));
    if (cell == nullptr) {
        return steps.fail("the gift screen GiftLayer has no online gift cell");
    }
    // The index picks which online gift's seconds are read below, and is kept so that the last
    // note can show it beside the new one.
    const long long index = onlineIndex();
    steps.note(
        "wait out online gift " + std::to_string(index) + ": " +
        std::to_string(MyUtil::getUserInfoByType(USER_ONLINE_GIFT, static_cast<int>(index))) +
        " s");
    const engine::Node* button = claimButton(*cell);
    if (button == nullptr) {
        return steps.fail("the online gift cell GiftCell has no button");
    }
    // The button is there during the countdown but its menu is hidden, so the wait watches the
    // parent's visibility. The pointer is held across frames and used for the tap, so the cell
    // must keep the same button.
    if (!steps.stepUntil([button] { return button->getParent()->isVisible(); },
                         "the online gift's countdown did not end")) {
        return false;
    }
    const std::string before = RewardWatcher::storesText();
    if (!RoadTaps::tapControl(steps, button, "GiftCell", "claim button") ||
        !steps.stepUntil([] { return popUpOpen(); },
                         "the online gift's reward pop-up did not open")) {
        return false;
    }
    // The pop-up opens with the tap; a player looks at it for a moment.
    int framesShown = 0;
    // The counter rises with each check, so the wait ends on the 31st, the first above 30.
    if (!steps.stepUntil([&framesShown] { return ++framesShown > kPopUpFrames; },
                         "the online gift's reward pop-up was not shown")) {
        return false;
    }
    steps.note("tap the reward pop-up away");
    // No control is looked up here: the road touches a fixed point near the origin and relies on
    // the pop-up closing at a touch there.
    steps.host().tap(engine::Vec2(5, 5));
    if (!steps.stepUntil([] { return !popUpOpen(); },
                         "the online gift's reward pop-up did not close")) {
        return false;
    }
    steps.note("online gift claimed: " + before + " -> " + RewardWatcher::storesText() +
               ", online gift index " + std::to_string(index) + " -> " +
               std::to_string(onlineIndex()) + "; offers " + offersText(*giftScreen()));
    return true;
}

bool closeScreen(RoadSteps& steps) {
    const PlaneUpgradeBGLayer* frame = RoadTaps::dialogFrameOf(giftScreen());
    const engine::Node* close =
        frame != nullptr ? RoadTaps::firstItemOf(frame->closeMenu) : nullptr;
    if (!RoadTaps::tapControl(steps, close, "GiftLayer", "close button")) {
        return false;
    }
    if (!steps.stepUntil([] { return giftScreen() == nullptr; },
                         "the gift screen GiftLayer did not close")) {
        return false;
    }
    steps.note("gift screen GiftLayer closed: " + RewardWatcher::storesText());
    return true;
}

}  // namespace

// Each step needs the screen as the one before left it, so the first failure ends the visit, even
// with the gift screen still open.
bool GiftRoadStep::claimOnlineGift(RoadSteps& steps) {
    return openScreen(steps) && claim(steps) && closeScreen(steps);
}
