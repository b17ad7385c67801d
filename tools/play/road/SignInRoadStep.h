#pragma once

#include "RoadSteps.h"

// The daily sign-in on the title screen, as a player meets it: the dialog that opened by itself
// when the title screen came up, or the one the title screen's sign-in button opens. Its big
// button claims today's reward, whose pop-up is touched away, and the log shows what the save
// gained; a dialog of a day already claimed only closes.
namespace SignInRoadStep {

// Signs in through the dialog that is open, else through the one the sign-in button opens.
bool signIn(RoadSteps& steps);
// Signs in through the dialog that opened by itself; nothing when none is open.
bool claimIfOpen(RoadSteps& steps);

}  // namespace SignInRoadStep
