#pragma once

#include <functional>
#include <string>

#include "RoadSteps.h"

class LotteryRoadStep;
class StageChoose;

// The evolution screen as the roads reach it: on the stage map, the stage's marker and the
// pre-battle dialog's start button; the power hint, which comes up for a set weaker than the
// stage asks, and its get-stronger button, which opens the evolution screen when every piece of
// the set is at level 10. There a row whose souls pay for its next star can be evolved (the log
// shows the piece's star and souls and the set's power before and after), the big button opens
// the lottery page on the screen, and the close button closes it. The stage map must show the
// stage and the save must give the set those levels.
namespace EvolutionRoadStep {

// From the stage map through the power hint into the evolution screen.
bool open(RoadSteps& steps, int gkid);
// The first row whose souls pay for its next star selected and evolved.
bool evolveFirstPayablePiece(RoadSteps& steps);
// The big button, the lottery page it opens on the screen played by `playPage`, and the page's
// close button.
bool visitLotteryPage(RoadSteps& steps, const std::function<bool(LotteryRoadStep&)>& playPage);
bool close(RoadSteps& steps);
// The hangar road's evolution: the screen opened, the first payable piece evolved, one draw on
// the lottery page, and the screen closed.
bool play(RoadSteps& steps, int gkid);
// From the start page's home view to the stage map and back to the home view; on the way, when
// the next stage brings the power hint, `fromMap` plays from the map with that stage (and back to
// the map). Without the hint the log says "no WHAT" and why.
bool throughNextStage(RoadSteps& steps, const std::string& what,
                      const std::function<bool(int gkid)>& fromMap);
// Why the power hint cannot lead to the evolution screen: a piece of the flown set that is not at
// level 10; empty when it can.
std::string whyNotAtLevelTen();
// Why the stage brings no power hint: it asks no more than the set's power, or it is no stage;
// empty when it brings one.
std::string whyNoHint(const StageChoose& map, int gkid);

}  // namespace EvolutionRoadStep
