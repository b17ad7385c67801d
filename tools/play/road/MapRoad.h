#pragma once

#include <string>

#include "RoadSteps.h"

class StageChoose;
struct PassProperty;

namespace engine {
class Node;
}

// The stage map's stretch of the stage road: on the map the chapter chooser shows, a stage's
// marker, then the pre-battle dialog's start button and, when the power hint comes up, its
// fight-anyway button; back from the battle, the map built for the return, with a first pass
// recorded and the next stage opened.
class MapRoad {
  public:
    explicit MapRoad(RoadSteps& steps);

    // The stage map on the start page, once it shows and takes taps; else null.
    static StageChoose* readyMap();
    // Why the stage cannot be played from this map (missing from it, or locked); empty when it
    // can.
    static std::string whyNotPlayable(const StageChoose& map, int gkid);

    // From the map to the battle's loading screen.
    bool startStage(int gkid);
    // From the map to the power hint's get-stronger button, pressed; fails when the set is strong
    // enough for the stage, so that no hint comes up.
    bool getStronger(int gkid);
    // From the map of the return to its openings' end; notes the records it shows.
    bool afterBattle(int gkid);

  private:
    // From the map to the pre-battle dialog's start button, pressed, and the battle's loading
    // screen or the power hint up.
    bool pressStart(int gkid);
    // Taps the centre of the node's box, or fails naming the screen and the button.
    bool tapNode(const engine::Node* node, const std::string& screen, const std::string& button);
    bool waitForMap(const std::string& why);

    RoadSteps& steps;
    int recordsBefore = 0;
};
