#pragma once

#include <cstdint>

#include "StageRoad.h"

class PlaneLayerEndless;

// The endless road's battle, entered from the endless entry dialog: the pilot flies segment
// after segment; once two segments are over the road pauses and quits through the pause
// dialog while the fighter lives. A fighter that falls first ends the run through its death and
// its result, as the still pilot's does. The result's big button then leads back to the menus.
class EndlessRoad : public StageRoad {
  public:
    // The segments flown before the road quits.
    static constexpr int kSegmentsToFly = 2;

    EndlessRoad(RoadSteps& steps, uint32_t seed, Pilot pilot);

    bool play();
    // How the run ended: "quit" by the pause dialog, "lost" by the fighter's death (its result
    // is the success dialog all the same), "no result" before it ended.
    const char* outcome() const { return outcomeText; }

  private:
    // Flies, notes each new segment, and once enough are over opens the pause dialog and taps
    // its quit button.
    void flyAndQuit(PlaneLayerEndless* battle);
    void noteSegment(const PlaneLayerEndless* battle);

    int segmentNoted = 0;
    const char* outcomeText = "no result";
};
