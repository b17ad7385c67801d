/*
 * Walks through the hangar as a chain of steps that stop at the first failure. The steps share
 * member pointers: openHangar() sets the carousel that the paging and unlock steps use, and
 * openUpgradeScreen() sets the screen and body that the last two steps use, so the order of the
 * table in play() matters. Taps go through tap(), and their effect is then checked on the game's
 * own objects. A lack of gold is an accepted outcome, played through the top-up offer instead.
 */
#include "HangarRoad.h"

#include "EvolutionRoadStep.h"
#include "MenuRoad.h"
#include "RoadTaps.h"
#include "SuperSkillRoadStep.h"
#include "engine/scene/Menu.h"
#include "engine/services/SettingsStore.h"
#include "engine/testing/Host.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/data/MyUtil.h"
#include "game/hangar/PlaneDisplayLayer.h"
#include "game/hangar/PlaneShow.h"
#include "game/hangar/PlaneUpgradeLayer.h"
#include "game/hangar/PlaneUpgradeShowLayer.h"
#include "game/hangar/StrengthenCell.h"
#include "game/menu/EquippedSet.h"
#include "game/menu/FirstShowLayer.h"
#include "game/menu/ShouYeLayer.h"
#include "game/menu/StageChoose.h"
#include "game/rewards/ChargingLayer.h"

namespace {

// The plane whose gold unlock the road tries: the cheapest, one page after plane 100.
constexpr int kUnlockPlane = 102;
// The row the road upgrades: the second of the screen, the armour's.
constexpr std::size_t kUpgradeRow = 1;
// How far the swipe moves the touch to the left, in a single move.
constexpr float kSwipeStep = 40;
// Never locked for gold.
constexpr int kFirstPlane = 100;

// A key that was never saved reads as false, so a plane counts as locked until "unlockgp_" with
// its number is set.
bool unlockedForGold(int fid) {
    return engine::SettingsStore::getInstance()->getBoolForKey("unlockgp_" + std::to_string(fid),
                                                               false);
}

}  // namespace

bool HangarRoad::play() {
    using Step = bool (HangarRoad::*)();
    // A step that moves must keep its needs: the carousel steps come after openHangar, and
    // upgradePiece and closeUpgradeScreen after openUpgradeScreen.
    static constexpr Step kSteps[] = {
        &HangarRoad::openHangar,          // the title screen's start item to the carousel
        &HangarRoad::evolvePiece,         // the stage map's power hint to the evolution screen
        &HangarRoad::pageBothWays,        // arrows and a swipe, wrapping both ways
        &HangarRoad::tryGoldUnlock,       // plane 102's unlock button
        &HangarRoad::equipSuperSkill,     // the skill button's loadout page, one skill ticked
        &HangarRoad::openUpgradeScreen,   // back to the title screen and its upgrade item
        &HangarRoad::upgradePiece,        // one row's upgrade button
        &HangarRoad::closeUpgradeScreen,  // its close button
    };
    for (const Step step : kSteps) {
        if (!(this->*step)()) {
            return false;
        }
    }
    return true;
}

// Reads the set and the gold anew at each call, so notes written before and after a step can be
// compared. The four pieces come first, then the eruption's level under its own id.
std::string HangarRoad::standingText() {
    const EquippedSet set = EquippedSet::current();
    const auto level = [](int fid, int value) {
        return std::to_string(fid) + " lv " + std::to_string(value);
    };
    return "gold " + std::to_string(MyUtil::getUserGold()) + ", levels " +
           level(set.hostFid, set.hostLevel) + ", " + level(set.wingmanFid, set.wingmanLevel) +
           ", " + level(set.deputyFid, set.deputyLevel) + ", " +
           level(set.armourFid, set.armourLevel) + ", " +
           level(PlaneUpgradeShowLayer::kEruptionId, set.eruptionLevel) + ", combat power " +
           std::to_string(set.power());
}

// Optional step: a set that is not at level ten is logged and counts as success, so the road goes
// on without an evolution.
bool HangarRoad::evolvePiece() {
    const std::string levels = EvolutionRoadStep::whyNotAtLevelTen();
    if (!levels.empty()) {
        steps.note("no evolution: " + levels);
        return true;
    }
    // The trip leaves the start page's carousel for the map and returns to it. The wait after it
    // uses the same settled test as waitForPage(), but not its check for a turned page, since
    // coming back need not turn one.
    return EvolutionRoadStep::throughNextStage(
               steps, "evolution",
               [this](int gkid) { return EvolutionRoadStep::play(steps, gkid); }) &&
           steps.stepUntil(
               [this] {
                   return carousel->pagingEnabled &&
                          carousel->currentPreview()->getNumberOfRunningActions() == 0;
               },
               "the carousel PlaneShow did not come back");
}

bool HangarRoad::openHangar() {
    MenuRoad menus(steps);
    if (!menus.toStartPage()) {
        return false;
    }
    ShouYeLayer* page = MenuRoad::startPage();
    // The pointer would swallow the touches meant for the arrows, so the road stops here with the
    // cause instead of failing later on a page that does not turn.
    for (const int guide : {StageChoose::kStartGuideTag, StageChoose::kNextGuideTag}) {
        if (page->getChildByTag(guide) != nullptr) {
            return steps.fail(
                "the start page ShouYeLayer's new-player pointer takes every other touch");
        }
    }
    carousel = page->planeCarousel;
    if (carousel == nullptr || carousel->currentPreview() == nullptr) {
        return steps.fail("the start page ShouYeLayer has no carousel PlaneShow with its planes");
    }
    // Passing 0 as the page before makes waitForPage() accept any other page, so an open carousel
    // must not stand on page 0.
    if (!waitForPage("open", 0)) {
        return false;
    }
    steps.note("hangar: start page ShouYeLayer with its carousel PlaneShow: " + standingText());
    return true;
}

// The second left turn puts the carousel on the last plane, which is what lets the swipe wrap
// forward; changing the order would lose that case.
bool HangarRoad::pageBothWays() {
    // On from the first plane and back, back past the first plane, and on past the last.
    return turnPage(PlaneShow::kRightArrowTag, "right arrow") &&
           turnPage(PlaneShow::kLeftArrowTag, "left arrow") &&
           turnPage(PlaneShow::kLeftArrowTag, "left arrow") && swipeToNextPage();
}

bool HangarRoad::tryGoldUnlock() {
    // Turns right until the plane comes up, from whichever page the earlier steps left. This
    // counts on kUnlockPlane being among the carousel's planes.
    while (carousel->currentPreview()->getM_NUM() != kUnlockPlane) {
        if (!turnPage(PlaneShow::kRightArrowTag, "right arrow")) {
            return false;
        }
    }
    if (unlockedForGold(kUnlockPlane)) {
        steps.note("plane " + std::to_string(kUnlockPlane) + " is unlocked already");
        return true;
    }
    // Gold is read before the tap because a successful unlock spends it, and the choice below
    // depends on what the player had then.
    const long long goldBefore = MyUtil::getUserGold();
    const int price = PlaneShow::unlockPrice(kUnlockPlane);
    steps.note("plane " + std::to_string(kUnlockPlane) + " unlocks for " + std::to_string(price) +
               " gold: " + standingText());
    if (!tap(RoadTaps::firstItemOf(carousel->descNode->getChildByName("menu2")), "PlaneShow",
             "unlock button")) {
        return false;
    }
    // With a price of 1000, a player with 999 must get the top-up offer, while one with exactly
    // 1000 must get the plane.
    if (goldBefore < price) {
        return closeTopUpOffer(carousel, "PlaneShow");
    }
    if (!unlockedForGold(kUnlockPlane)) {
        return steps.fail("the carousel PlaneShow did not unlock plane " +
                          std::to_string(kUnlockPlane) + " for gold");
    }
    steps.note("plane " + std::to_string(kUnlockPlane) + " unlocked: " + standingText());
    return true;
}

bool HangarRoad::equipSuperSkill() {
    return SuperSkillRoadStep::equipSuperSkill(steps);
}

bool HangarRoad::openUpgradeScreen() {
    MenuRoad menus(steps);
    // One more frame is let pass after the title screen is back, before its upgrade item is
    // tapped.
    if (!menus.homeToTitleScreen() || !nextFrame("the title screen showed again")) {
        return false;
    }
    FirstShowLayer* title = MenuRoad::titleScreen();
    if (!tap(title->mainMenu->getChildByName("sjfeiji"), "FirstShowLayer", "upgrade item")) {
        return false;
    }
    // The screen is looked up once, straight after the tap, with no wait of its own, so it must be
    // there by the time tap() returns.
    upgradeScreen = dynamic_cast<PlaneUpgradeLayer*>(title->getChildByName("zjsj"));
    upgradeBody = upgradeScreen != nullptr
                      ? dynamic_cast<PlaneUpgradeShowLayer*>(upgradeScreen->getChildByName("show"))
                      : nullptr;
    // kUpgradeRow is 1, so at least two rows are needed; upgradePiece() indexes the list without
    // checking again.
    if (upgradeBody == nullptr || upgradeBody->cells.size() <= kUpgradeRow) {
        return steps.fail("the upgrade screen PlaneUpgradeLayer did not open with its rows");
    }
    steps.note("upgrade screen PlaneUpgradeLayer open: " + standingText());
    return true;
}

bool HangarRoad::upgradePiece() {
    StrengthenCell* row = upgradeBody->cells[kUpgradeRow];
    if (!tap(row->background, "PlaneUpgradeShowLayer",
             "row of piece " + std::to_string(row->fid))) {
        return false;
    }
    // The upgrade button belongs to the body and not to a row, so the wanted row must be the
    // selected one before that button is tapped.
    if (upgradeBody->selectedCell != row) {
        return steps.fail("the upgrade screen PlaneUpgradeShowLayer did not select the row of " +
                          std::to_string(row->fid));
    }
    const int levelBefore = row->level;
    const engine::Node* button = nullptr;
    // Each Menu child overwrites `button`, so the last Menu among the children decides and has to
    // be the one that holds the upgrade button.
    for (const engine::Node* child : upgradeBody->getChildren()) {
        if (dynamic_cast<const engine::Menu*>(child) != nullptr) {
            button = child->getChildByTag(PlaneUpgradeShowLayer::kUpgradeButtonTag);
        }
    }
    if (!tap(button, "PlaneUpgradeShowLayer", "upgrade button")) {
        return false;
    }
    // An unchanged level is not yet a failure: a pack dialog on the screen means that the gold was
    // short, and closing it ends the step well. Without that dialog the tap had no effect.
    if (row->level == levelBefore) {
        if (RoadTaps::packDialogOn(upgradeScreen) != nullptr) {
            return closeTopUpOffer(upgradeScreen, "PlaneUpgradeShowLayer");
        }
        return steps.fail("the upgrade screen PlaneUpgradeShowLayer did not upgrade piece " +
                          std::to_string(row->fid));
    }
    steps.note("piece " + std::to_string(row->fid) + " upgraded to level " +
               std::to_string(row->level) + ": " + standingText());
    return true;
}

bool HangarRoad::closeUpgradeScreen() {
    const PlaneUpgradeBGLayer* frame = RoadTaps::dialogFrameOf(upgradeScreen);
    if (!tap(frame != nullptr ? RoadTaps::firstItemOf(frame->closeMenu) : nullptr,
             "PlaneUpgradeLayer", "close button")) {
        return false;
    }
    const FirstShowLayer* title = MenuRoad::titleScreen();
    if (!steps.stepUntil([title] { return title->getChildByName("zjsj") == nullptr; },
                         "the upgrade screen PlaneUpgradeLayer did not close")) {
        return false;
    }
    // The screen has left the title screen, so the pointers are dropped; a further upgrade would
    // need openUpgradeScreen() first.
    upgradeScreen = nullptr;
    upgradeBody = nullptr;
    steps.note("upgrade screen PlaneUpgradeLayer closed: " + standingText());
    return true;
}

bool HangarRoad::tap(const engine::Node* control, const std::string& screen,
                     const std::string& what) {
    return RoadTaps::tapThenStep(steps, control, screen, what);
}

bool HangarRoad::nextFrame(const std::string& after) {
    return RoadTaps::nextFrame(steps, after);
}

// The page is noted before the tap, since waitForPage() can tell a turn only by comparing with it.
bool HangarRoad::turnPage(int arrowTag, const char* what) {
    const int before = carousel->page;
    return tap(carousel->getChildByTag(arrowTag), "PlaneShow", what) &&
           waitForPage(std::string("turned by the ") + what, before);
}

bool HangarRoad::swipeToNextPage() {
    const int before = carousel->page;
    const engine::Vec2 from = RoadTaps::centreInWorld(carousel->currentPreview());
    steps.note("swipe PlaneShow from right to left");
    engine::testing::Host& host = steps.host();
    // Down, move and up follow each other with no frame stepped between them. The touch starts at
    // the centre of the preview and ends 40 to its left at the same height, so a start at x 240
    // ends at x 200.
    host.touchDown(from);
    host.touchMove(from - engine::Vec2(kSwipeStep, 0));
    host.touchUp(from - engine::Vec2(kSwipeStep, 0));
    return waitForPage("turned by the swipe", before);
}

// Checks in two stages: the page number must have changed already when this is called, while the
// picture may still be moving. It then waits until paging is enabled and the preview has no
// running action, so that the next arrow or swipe does not fall into a turn in progress.
bool HangarRoad::waitForPage(const std::string& how, int pageBefore) {
    if (carousel->page == pageBefore) {
        return steps.fail("the carousel PlaneShow did not turn its page when " + how);
    }
    if (!steps.stepUntil(
            [this] {
                return carousel->pagingEnabled &&
                       carousel->currentPreview()->getNumberOfRunningActions() == 0;
            },
            "the carousel PlaneShow did not bring its page in")) {
        return false;
    }
    const int fid = carousel->currentPreview()->getM_NUM();
    // The first plane is tested by number because it has no need of an unlock key; the others are
    // marked as locked until theirs is saved.
    steps.note("carousel PlaneShow " + how + ": page " + std::to_string(carousel->page) +
               ", plane " + std::to_string(fid) +
               (fid == kFirstPlane || unlockedForGold(fid) ? "" : ", locked for gold"));
    return true;
}

// `parent` is the node the offer hangs on: the carousel after an unlock, the upgrade screen after
// an upgrade. A missing offer is a failure, since the caller comes here only when gold was short.
bool HangarRoad::closeTopUpOffer(engine::Node* parent, const std::string& screen) {
    ChargingLayer* offer = RoadTaps::packDialogOn(parent);
    if (offer == nullptr) {
        return steps.fail("the " + screen + "'s shortage of gold opened no top-up offer");
    }
    steps.note("top-up offer ChargingLayer open on pack " + std::to_string(offer->getId()) + ": " +
               standingText());
    const PlaneUpgradeBGLayer* frame = RoadTaps::dialogFrameOf(offer);
    if (!tap(frame != nullptr ? RoadTaps::firstItemOf(frame->closeMenu) : nullptr, "ChargingLayer",
             "close button")) {
        return false;
    }
    // The wait searches `parent` again each time and does not touch `offer`, which may be gone
    // once the dialog closes.
    return steps.stepUntil([parent] { return RoadTaps::packDialogOn(parent) == nullptr; },
                           "the top-up offer ChargingLayer did not close");
}
