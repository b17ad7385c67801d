/*
 * Plays one endless battle from its start to its result and back to the menus. play() waits for
 * the battle, then lets flyAndQuit() steer while it waits for the run to end. The outcome is read
 * from the battle's fighter under the result dialog, so it must be settled before
 * closeResultAndReturn() leaves that battle.
 */
#include "EndlessRoad.h"

#include <string>

#include "BattleView.h"
#include "game/app/UIScene.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/scene/PlaneLayerEndless.h"

namespace {

PlaneLayerEndless* runningEndless() {
    return dynamic_cast<PlaneLayerEndless*>(BattleView::runningBattle());
}

bool resultDialogOpen() {
    const PlaneLayer* battle = BattleView::runningBattle();
    return battle != nullptr && BattleView::resultDialog(battle) != nullptr;
}

}  // namespace

EndlessRoad::EndlessRoad(RoadSteps& steps, uint32_t seed, Pilot pilot)
    : StageRoad(steps, 0, seed, false, pilot) {}

bool EndlessRoad::play() {
    if (!steps.stepUntil([] { return runningEndless() != nullptr; },
                         "the endless battle PlaneLayerEndless did not start")) {
        return false;
    }
    // The wait also ends when the battle is gone, so a run that vanished fails just below instead
    // of waiting on for a dialog.
    if (!steps.stepUntil([] { return runningEndless() == nullptr || resultDialogOpen(); },
                         "the endless run did not reach its result dialog",
                         [this] { flyAndQuit(runningEndless()); })) {
        return false;
    }
    if (!resultDialogOpen()) {
        return steps.fail("the endless run ended without a result dialog");
    }
    const PlaneLayerEndless* battle = runningEndless();
    const bool alive = battle->myPlane != nullptr && battle->myPlane->alive;
    outcomeText = alive ? "quit" : "lost";
    steps.note(std::string("endless run over ") +
               (alive ? "by the pause dialog's quit" : "by the fighter's death") + " after " +
               std::to_string(battle->segmentCount) + " segments, " +
               std::to_string(battle->chestCount) + " chests");
    return closeResultAndReturn();
}

void EndlessRoad::noteSegment(const PlaneLayerEndless* battle) {
    // segmentNoted starts at 0, so nothing is logged before the first segment, and a count that
    // stays at 1 for many calls is logged once. The list must hold an entry before back() is read.
    if (battle->segmentCount == segmentNoted || battle->usedSegments.empty()) {
        return;
    }
    segmentNoted = battle->segmentCount;
    steps.note("endless segment " + std::to_string(segmentNoted) + ": file " +
               std::to_string(battle->usedSegments.back()) + ", stage power " +
               std::to_string(static_cast<int>(battle->stagePower)));
}

void EndlessRoad::flyAndQuit(PlaneLayerEndless* battle) {
    if (battle == nullptr) {
        return;
    }
    noteSegment(battle);
    // Segment kSegmentsToFly + 1 loads when the last one flown is over; the road quits once it
    // plays, while the battle takes touches again.
    const bool flownEnough = battle->segmentCount > kSegmentsToFly && !battle->battleFrozen &&
                             battle->myPlane != nullptr && battle->myPlane->alive;
    // With kSegmentsToFly at 2, a segmentCount of 3 is the first that lets the road quit. The
    // still pilot stays in this branch at any count.
    if (!flownEnough || pilot == Pilot::Still) {
        fly();
        return;
    }
    lift();
    engine::Vec2 button;
    // Quitting takes several calls: the early ones tap the pause button, and once the quit button
    // can be found, later ones tap that. pauseOpen keeps the pause button from being tapped again
    // meanwhile.
    if (BattleView::quitButtonInWorld(button)) {
        tapNowAndThen(button, "tap the pause dialog's quit button");
    } else if (!battle->pauseOpen && BattleView::pauseButtonInWorld(battle, button)) {
        tapNowAndThen(button, "tap the pause button");
    }
}
