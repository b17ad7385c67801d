#pragma once

#include "RoadSteps.h"

class LotteryDrawLayer;
class ShowLotteryLayer;

namespace engine {
class Node;
}

// The lottery page as a player plays it once a control has opened it: its "+" and the top-up
// pack bought in its pack dialog, the wheel's draw buttons (each reward pop-up touched away and
// the board redrawn) and its close button. The log shows the gold and the bag as the page opens
// and as it closes.
class LotteryRoadStep {
  public:
    explicit LotteryRoadStep(RoadSteps& steps) : steps(steps) {}

    // Waits for the page the parent holds under the name to settle; fails naming the page when
    // it is not there or has no wheel.
    bool open(engine::Node* holder, const char* pageName);
    bool takeTopUp();
    // One draw: the wheel spins onto its prize.
    bool drawOnce();
    bool drawTen();
    bool close();

  private:
    // Taps the wheel's draw button, waits for its reward pop-up, touches it away and waits for
    // the new board.
    bool draw(int buttonTag, const char* what);
    bool pageOpen() const;

    RoadSteps& steps;
    engine::Node* parent = nullptr;
    const char* name = nullptr;
    ShowLotteryLayer* page = nullptr;
    LotteryDrawLayer* wheel = nullptr;
};
