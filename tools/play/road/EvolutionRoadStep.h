#pragma once

#include <string>

#include "RoadSteps.h"

class StageChoose;

// The hangar road's evolution: on the stage map, the stage's marker and the pre-battle dialog's
// start button; the power hint, which comes up for a set weaker than the stage asks, and its
// get-stronger button, which opens the evolution screen when every piece of the set is at level
// 10; there the first row whose souls pay for its next star is selected and evolved, and the
// screen is closed. The log shows the piece's star and souls and the set's power before and
// after. The stage map must show the stage and the save must give the set those levels.
namespace EvolutionRoadStep {

bool play(RoadSteps& steps, int gkid);
// Why the power hint cannot lead to the evolution screen: a piece of the flown set that is not at
// level 10; empty when it can.
std::string whyNotAtLevelTen();
// Why the stage brings no power hint: it asks no more than the set's power, or it is no stage;
// empty when it brings one.
std::string whyNoHint(const StageChoose& map, int gkid);

}  // namespace EvolutionRoadStep
