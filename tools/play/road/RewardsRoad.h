#pragma once

#include "RoadSteps.h"

class LotteryDrawLayer;
class ShowLotteryLayer;

// The rewards road from the title screen on: the lottery page opened on the title screen, its
// "+" pressed and the top-up pack bought in its pack dialog, then one draw (the wheel spins onto
// its prize) and ten draws, each reward pop-up touched away and the board redrawn, and the page
// closed. The log shows the gold and the bag before and after.
class RewardsRoad {
  public:
    explicit RewardsRoad(RoadSteps& steps) : steps(steps) {}

    bool play();

  private:
    bool openLotteryPage();
    bool takeTopUp();
    // Taps the wheel's draw button, waits for its reward pop-up, touches it away and waits for
    // the new board.
    bool draw(int buttonTag, const char* what);
    bool closeLotteryPage();

    RoadSteps& steps;
    ShowLotteryLayer* page = nullptr;
    LotteryDrawLayer* wheel = nullptr;
};
