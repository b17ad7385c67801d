#pragma once

#include <functional>

#include "RoadSteps.h"

// A new player's guides, followed from the title screen before a road goes on, as a player
// follows them: while the title screen's pointer waits on its start item, the first stage, which
// `playFirstStage` plays from the title screen to the stage map of the return, then back to the
// title screen under the pointers on the chooser's back button and the start page's home item;
// then the upgrade step (UpgradeGuideStep). It ends on the title screen, past the guides that
// take every other touch; without a pointer it does nothing.
namespace GuideRoadStep {

// Without `playFirstStage`, a first stage that waits is left to the road, which plays it next.
bool follow(RoadSteps& steps, const std::function<bool()>& playFirstStage);

}  // namespace GuideRoadStep
