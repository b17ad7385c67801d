/*
 * Follows the new-player pointer through one upgrade: from the title screen into the upgrade
 * screen, onto the upgrade button and out again. Each tap is followed by a wait for the change it
 * should cause, and a failed tap or wait ends the step with false. The small finders look their
 * nodes up from the title screen on each call, so the waits see the screen as it is in that frame.
 */
#include "UpgradeGuideStep.h"

#include <string>

#include "MenuRoad.h"
#include "RoadTaps.h"
#include "engine/scene/Menu.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/data/MyUtil.h"
#include "game/hangar/PlaneUpgradeLayer.h"
#include "game/hangar/PlaneUpgradeShowLayer.h"
#include "game/hangar/StrengthenCell.h"
#include "game/menu/FirstShowLayer.h"
#include "game/menu/StageChoose.h"

namespace {

// The title screen's child the upgrade item opens.
PlaneUpgradeLayer* upgradeScreen() {
    // Null when there is no title screen, no child of this name or a child of another type; the
    // waits below use that as their sign for "not open".
    FirstShowLayer* title = MenuRoad::titleScreen();
    return title != nullptr ? dynamic_cast<PlaneUpgradeLayer*>(title->getChildByName("zjsj"))
                            : nullptr;
}

PlaneUpgradeShowLayer* upgradeBody() {
    PlaneUpgradeLayer* screen = upgradeScreen();
    return screen != nullptr ? dynamic_cast<PlaneUpgradeShowLayer*>(screen->getChildByName("show"))
                             : nullptr;
}

// The button sits inside a menu, not directly under the body, so each menu child is searched for
// the tag. The body must not be null.
const engine::Node* upgradeButton(const PlaneUpgradeShowLayer* body) {
    for (const engine::Node* child : body->getChildren()) {
        if (dynamic_cast<const engine::Menu*>(child) != nullptr) {
            if (const engine::Node* button =
                    child->getChildByTag(PlaneUpgradeShowLayer::kUpgradeButtonTag)) {
                return button;
            }
        }
    }
    return nullptr;
}

const engine::Node* closeMenuOf(const PlaneUpgradeLayer* screen) {
    const PlaneUpgradeBGLayer* frame = RoadTaps::dialogFrameOf(screen);
    return frame != nullptr ? frame->closeMenu : nullptr;
}

// Covers the case of no selected cell, so the log line can be written either way.
std::string selectedPiece(const PlaneUpgradeShowLayer* body) {
    const StrengthenCell* cell = body->selectedCell;
    return cell != nullptr
               ? "piece " + std::to_string(cell->fid) + " at level " + std::to_string(cell->level)
               : std::string("no piece");
}

}  // namespace

bool UpgradeGuideStep::follow(RoadSteps& steps) {
    FirstShowLayer* title = MenuRoad::titleScreen();
    // Without the pointer there is nothing to follow, and this counts as success so that the road
    // goes on.
    if (title == nullptr || title->getChildByTag(StageChoose::kNextGuideTag) == nullptr) {
        return true;
    }
    steps.note("the new-player pointer waits on FirstShowLayer's upgrade item");
    if (!RoadTaps::tapControl(steps, title->mainMenu->getChildByName("sjfeiji"), "FirstShowLayer",
                              "upgrade item")) {
        return false;
    }
    // The body's pointer on its upgrade button comes a frame after it.
    if (!steps.stepUntil(
            [] {
                const PlaneUpgradeShowLayer* body = upgradeBody();
                // The screen must also have finished its own actions before the next tap.
                // upgradeScreen() cannot be null here, since the body was found through it.
                return body != nullptr &&
                       body->getChildByTag(PlaneUpgradeShowLayer::kGuidePointerTag) != nullptr &&
                       upgradeScreen()->getNumberOfRunningActions() == 0;
            },
            "the upgrade screen PlaneUpgradeLayer did not open with its pointer")) {
        return false;
    }
    PlaneUpgradeShowLayer* body = upgradeBody();
    steps.note("upgrade screen PlaneUpgradeLayer open: " + selectedPiece(body) + ", gold " +
               std::to_string(MyUtil::getUserGold()));
    if (!RoadTaps::tapControl(steps, upgradeButton(body), "PlaneUpgradeShowLayer",
                              "upgrade button")) {
        return false;
    }
    // The vanished pointer is taken as the sign that the tap arrived; level and gold are logged
    // but not compared.
    if (!steps.stepUntil(
            [] {
                const PlaneUpgradeShowLayer* shown = upgradeBody();
                return shown != nullptr &&
                       shown->getChildByTag(PlaneUpgradeShowLayer::kGuidePointerTag) == nullptr;
            },
            "the upgrade screen's pointer did not go")) {
        return false;
    }
    steps.note("upgraded: " + selectedPiece(body) + ", gold " +
               std::to_string(MyUtil::getUserGold()));
    // The frame after the close lets the log hear the upgrade's gold before the next tap.
    if (!RoadTaps::tapThenStep(steps, RoadTaps::firstItemOf(closeMenuOf(upgradeScreen())),
                               "PlaneUpgradeLayer", "close button")) {
        return false;
    }
    // Waits until the screen has left the title, so that the next step starts without it.
    return steps.stepUntil([] { return upgradeScreen() == nullptr; },
                           "the upgrade screen PlaneUpgradeLayer did not close");
}
