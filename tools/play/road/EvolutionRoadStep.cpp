/*
 * Drives the evolution screen with taps, waiting after them for the screen to show their effect.
 * No pointer to the screen is kept between calls: the functions look it up by name under the start
 * page, so open() must have succeeded before a piece can be evolved, the lottery visited or the
 * screen closed. throughNextStage() wraps such a visit in the trip to the stage map and back, and
 * leaves the visit out when the stage would bring no power hint.
 */
#include "EvolutionRoadStep.h"

#include <string>

#include "LotteryRoadStep.h"
#include "MapRoad.h"
#include "MenuRoad.h"
#include "RoadTaps.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/data/MyUtil.h"
#include "game/hangar/EvolutionCell.h"
#include "game/hangar/PlaneEvolutionLayer.h"
#include "game/hangar/PlaneEvolutionShowLayer.h"
#include "game/menu/EquippedSet.h"
#include "game/menu/StageChoose.h"

namespace {

const char* const kScreen = "the evolution screen PlaneEvolutionLayer";

// Gives null while the start page is absent, so the waits can poll it on any frame.
engine::Node* onStartPage(const std::string& name) {
    engine::Node* page = UIScene::getInstance()->getChildByTag(UIScene::kStartPageTag);
    return page != nullptr ? page->getChildByName(name) : nullptr;
}

PlaneEvolutionLayer* evolutionScreen() {
    return dynamic_cast<PlaneEvolutionLayer*>(onStartPage(PlaneEvolutionLayer::kScreenName));
}

PlaneEvolutionShowLayer* bodyOf(PlaneEvolutionLayer* screen) {
    return dynamic_cast<PlaneEvolutionShowLayer*>(screen->getChildByName("show"));
}

// Takes the first row in the screen's own order, not the cheapest; null means no row can evolve
// now.
EvolutionCell* firstPayableRow(const PlaneEvolutionShowLayer& body) {
    for (EvolutionCell* cell : body.cells) {
        if (cell->canEvolve()) {
            return cell;
        }
    }
    return nullptr;
}

std::string rowText(const EvolutionCell& row) {
    return "piece " + std::to_string(row.fid) + " star " + std::to_string(row.star) + ", souls " +
           std::to_string(row.souls) + "/" + std::to_string(row.soulsNeeded);
}

std::string powerText(const PlaneEvolutionShowLayer& body) {
    return "power " + body.powerValue->getString();
}

// Selects the row, waits for its evolve button, taps it and waits for the star to rise. The same
// cell object is read before and after, so this counts on the screen keeping its cells while a
// piece evolves.
bool evolveFirstPayableRow(RoadSteps& steps, PlaneEvolutionShowLayer& body) {
    EvolutionCell* row = firstPayableRow(body);
    if (row == nullptr) {
        return steps.fail(std::string(kScreen) + " has no piece whose souls pay for its next star");
    }
    steps.note("before: " + rowText(*row) + "; " + powerText(body));
    if (!RoadTaps::tapControl(steps, row->background, kScreen,
                              "row of piece " + std::to_string(row->fid))) {
        return false;
    }
    // The row's evolve menu turning visible is the sign that the tap selected it; the button
    // inside is looked up only after that.
    if (!steps.stepUntil([row] { return row->evolveMenu->isVisible(); },
                         std::string(kScreen) + " shows no evolve button on the selected row")) {
        return false;
    }
    // The star is copied before the tap because the wait compares against it: a piece at star 2 is
    // done when the cell reads 3.
    const int starBefore = row->star;
    if (!RoadTaps::tapControl(steps, RoadTaps::firstItemOf(row->evolveMenu), kScreen,
                              "evolve button")) {
        return false;
    }
    if (!steps.stepUntil([row, starBefore] { return row->star > starBefore; },
                         "piece " + std::to_string(row->fid) + " did not evolve")) {
        return false;
    }
    steps.note("after: " + rowText(*row) + "; " + powerText(body));
    return true;
}

}  // namespace

// Checks host, wingman, deputy and armour in that order and reports only the first that is off, so
// levels 10, 10, 9 and 8 name the 9. The level must be equal, so a higher one is reported as well.
// The set's eruption level plays no part.
std::string EvolutionRoadStep::whyNotAtLevelTen() {
    const EquippedSet set = EquippedSet::current();
    for (int level : {set.hostLevel, set.wingmanLevel, set.deputyLevel, set.armourLevel}) {
        if (level != StageChoose::kEvolutionLevel) {
            return "a piece of the flown set is at level " + std::to_string(level) + ", not " +
                   std::to_string(StageChoose::kEvolutionLevel);
        }
    }
    return std::string();
}

std::string EvolutionRoadStep::whyNoHint(const StageChoose& map, int gkid) {
    const PassProperty* stage = MyUtil::getPassPropertyById(gkid);
    if (stage == nullptr) {
        return "stage " + std::to_string(gkid) + " is not a stage";
    }
    // Equality counts as strong enough: with a power of 500, a stage that asks 500 gives a reason
    // here, while one that asks 501 gives the empty string.
    if (stage->combat <= map.power) {
        return "stage " + std::to_string(gkid) + " asks " + std::to_string(stage->combat) +
               ", no more than the set's power " + std::to_string(map.power);
    }
    return std::string();
}

bool EvolutionRoadStep::open(RoadSteps& steps, int gkid) {
    MapRoad map(steps);
    if (!map.getStronger(gkid)) {
        return false;
    }
    // Either screen ends the wait. If the upgrade screen comes instead, the road can say so at
    // once and name the cause, rather than run out of time waiting for the evolution screen.
    if (!steps.stepUntil(
            [] { return evolutionScreen() != nullptr || onStartPage("zjsj") != nullptr; },
            "the get-stronger button opened no screen")) {
        return false;
    }
    PlaneEvolutionLayer* screen = evolutionScreen();
    if (screen == nullptr) {
        return steps.fail("the upgrade screen opened instead of " + std::string(kScreen) +
                          ": a piece of the set is not at level 10");
    }
    PlaneEvolutionShowLayer* body = bodyOf(screen);
    if (body == nullptr) {
        return steps.fail(std::string(kScreen) + " has no body");
    }
    steps.note(std::string(kScreen) + " open: " + std::to_string(body->cells.size()) +
               " pieces, bonus " + body->bonusValue->getString());
    return true;
}

bool EvolutionRoadStep::evolveFirstPayablePiece(RoadSteps& steps) {
    PlaneEvolutionLayer* screen = evolutionScreen();
    PlaneEvolutionShowLayer* body = screen != nullptr ? bodyOf(screen) : nullptr;
    return body != nullptr ? evolveFirstPayableRow(steps, *body)
                           : steps.fail(std::string(kScreen) + " is not open");
}

// `playPage` runs only once the lottery page is open on this screen, and the page is closed only
// if `playPage` returns true. After a failure the page is left as it stands.
bool EvolutionRoadStep::visitLotteryPage(RoadSteps& steps,
                                         const std::function<bool(LotteryRoadStep&)>& playPage) {
    PlaneEvolutionLayer* screen = evolutionScreen();
    if (screen == nullptr) {
        return steps.fail(std::string(kScreen) + " is not open");
    }
    if (!RoadTaps::tapControl(steps, RoadTaps::bigButtonOf(screen), kScreen, "big button")) {
        return false;
    }
    LotteryRoadStep lottery(steps);
    return lottery.open(screen, PlaneEvolutionLayer::kLotteryPageName) && playPage(lottery) &&
           lottery.close();
}

bool EvolutionRoadStep::close(RoadSteps& steps) {
    const PlaneEvolutionLayer* screen = evolutionScreen();
    const PlaneUpgradeBGLayer* frame =
        screen != nullptr ? RoadTaps::dialogFrameOf(screen) : nullptr;
    if (!RoadTaps::tapControl(steps,
                              frame != nullptr ? RoadTaps::firstItemOf(frame->closeMenu) : nullptr,
                              kScreen, "close button")) {
        return false;
    }
    // Success means that the screen is gone from the start page, not just that its button was
    // tapped, so the caller can go on with what lies beneath.
    return steps.stepUntil([] { return evolutionScreen() == nullptr; },
                           std::string(kScreen) + " did not close");
}

bool EvolutionRoadStep::play(RoadSteps& steps, int gkid) {
    return open(steps, gkid) && evolveFirstPayablePiece(steps) &&
           visitLotteryPage(steps, [](LotteryRoadStep& lottery) { return lottery.drawOnce(); }) &&
           close(steps);
}

// Must start from the home view. It returns true both when `fromMap` played and when there was no
// hint to follow; only a failed step gives false.
bool EvolutionRoadStep::throughNextStage(RoadSteps& steps, const std::string& what,
                                         const std::function<bool(int gkid)>& fromMap) {
    MenuRoad menus(steps);
    if (!menus.homeToChapterChooser() ||
        !steps.stepUntil([] { return MapRoad::readyMap() != nullptr; },
                         "the stage map did not open")) {
        return false;
    }
    const StageChoose* map = MapRoad::readyMap();
    // The next stage to play is the hardest the map offers.
    const int gkid = static_cast<int>(map->normalRecords.size()) + 1;
    const std::string hint = whyNoHint(*map, gkid);
    // A reason is a normal outcome, not a failure: it is logged and the road still returns home. A
    // number past the last stage also ends up here, as no stage. If `fromMap` fails, the road
    // stops where it is.
    if (!hint.empty()) {
        steps.note("no " + what + ": " + hint);
    } else if (!fromMap(gkid)) {
        return false;
    }
    return menus.backToHomeView();
}
