#pragma once

#include <cstdint>

#include "Autopilot.h"
#include "RoadSteps.h"

// The stage road from the title screen on: into stage 1's battle through the battle loading
// screen, the fighter flown by the autopilot with one finger until the result dialog opens, its
// big button pressed, and back to the menus.
class StageRoad {
  public:
    static constexpr int kStage = 1;
    // Frames between two presses of the result dialog's big button: the first press may only
    // skip the count-up.
    static constexpr int kPressInterval = 30;

    StageRoad(RoadSteps& steps, uint32_t seed);

    bool play();

  private:
    // Puts the finger on the fighter, drags it as the autopilot steers, lifts it when the fighter
    // no longer follows.
    void fly();
    void lift();
    void pressBigButton();

    RoadSteps& steps;
    Autopilot autopilot;
    BattleField field;
    bool fingerDown = false;
    engine::Vec2 finger;
    int framesToPress = 0;
};
