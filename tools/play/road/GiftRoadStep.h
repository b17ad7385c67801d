#pragma once

#include "RoadSteps.h"

// The rewards road's visit to the gift screen: opened by the title screen's gift button, the
// online gift's countdown waited out, the gift claimed and its reward pop-up touched away, and
// the screen closed. The log shows the offers and what the claim added to the save.
namespace GiftRoadStep {

bool claimOnlineGift(RoadSteps& steps);

}  // namespace GiftRoadStep
