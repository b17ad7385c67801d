#pragma once

#include "RoadSteps.h"

// The rewards road from the title screen on, after the day's sign-in: the lottery page, which
// only the evolution screen's big button opens, so the road goes there as the hangar road does
// (the start page, the stage map, the next stage's power hint and its get-stronger button) when
// the flown set is at level 10 and the stage asks more; there its "+" and the top-up pack bought
// in its pack dialog, one draw (the wheel spins onto its prize) and ten draws, each reward pop-up
// touched away and the board redrawn, the page and the screen closed, and back to the title
// screen. On any other save the log says why no lottery page opens. Then the gift screen's
// online gift.
class RewardsRoad {
  public:
    explicit RewardsRoad(RoadSteps& steps) : steps(steps) {}

    bool play();

  private:
    bool playLottery();
    // From the stage map into the evolution screen, the lottery page played whole, and out.
    bool lotteryThroughEvolution(int gkid);

    RoadSteps& steps;
};
