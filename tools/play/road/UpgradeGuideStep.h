#pragma once

#include "RoadSteps.h"

// A new player's guide after the first stage: back on the title screen its pointer waits on the
// upgrade item and takes every other touch until the player has upgraded once. From the title
// screen, this step follows it as a player would: the upgrade item, the upgrade screen's upgrade
// button under its pointer, then the screen's close button. Without the pointer it does nothing.
namespace UpgradeGuideStep {

bool follow(RoadSteps& steps);

}  // namespace UpgradeGuideStep
