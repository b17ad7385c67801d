#pragma once

#include <string>

#include "RoadSteps.h"

namespace engine {
class Node;
}

class PlaneShow;
class PlaneUpgradeLayer;
class PlaneUpgradeShowLayer;

// The hangar road from the title screen on, a sequence of steps: on a set at level 10 a piece
// evolved through the stage map's power hint and one draw on the lottery page that the evolution
// screen's big button opens; the start page's carousel paged both ways, a gold
// unlock tried on plane 102 (with too little gold the top-up offer opens and is closed), a super
// skill equipped on the start page's loadout page, then the title screen's upgrade screen, where
// one piece is upgraded and the screen closed. The log shows the gold, the levels of the flown
// set and its combat power before and after, and the super-skill slots.
class HangarRoad {
  public:
    explicit HangarRoad(RoadSteps& steps) : steps(steps) {}

    bool play();

    // Gold, the levels of the flown set's pieces and its combat power.
    static std::string standingText();

  private:
    bool openHangar();
    // From the start page's home view to the stage map, through the next stage's power hint into
    // the evolution screen, one piece evolved, one lottery draw, and back; only when the flown
    // set's pieces are at level 10 and the stage asks more than the set, else noted and passed by.
    bool evolvePiece();
    bool pageBothWays();
    bool tryGoldUnlock();
    bool equipSuperSkill();
    bool openUpgradeScreen();
    bool upgradePiece();
    bool closeUpgradeScreen();

    // Taps the control and steps the frame after it, so that the log hears what the tap did.
    bool tap(const engine::Node* control, const std::string& screen, const std::string& what);
    // Steps one frame under the road's frame limit.
    bool nextFrame(const std::string& after);
    // Taps the carousel's arrow and waits for the page to come in.
    bool turnPage(int arrowTag, const char* what);
    // A finger dragged right to left over the carousel, which turns to the next page.
    bool swipeToNextPage();
    // Fails when the page is still the one before (0 when there was none).
    bool waitForPage(const std::string& how, int pageBefore);
    // Closes the top-up offer that a shortage of gold opened on the parent.
    bool closeTopUpOffer(engine::Node* parent, const std::string& screen);

    RoadSteps& steps;
    PlaneShow* carousel = nullptr;
    PlaneUpgradeLayer* upgradeScreen = nullptr;
    PlaneUpgradeShowLayer* upgradeBody = nullptr;
};
