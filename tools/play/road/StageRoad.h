#pragma once

#include <cstdint>
#include <string>

#include "Autopilot.h"
#include "RoadSteps.h"

// The stage road from the title screen on: into stage 1's battle through the battle loading
// screen, the fighter flown by the autopilot with one finger until the result dialog opens, its
// big button pressed, and back to the menus.
class StageRoad {
  public:
    static constexpr int kStage = 1;
    // Frames between two taps on the same thing: the first press of the result dialog's big
    // button may only skip its count-up.
    static constexpr int kPressInterval = 30;

    StageRoad(RoadSteps& steps, uint32_t seed);

    bool play();

  private:
    // Answers a tutorial prompt when one waits; else puts the finger on the fighter, drags it as
    // the autopilot steers, and lifts it when the fighter no longer follows.
    void fly();
    void lift();
    void pressBigButton();
    // Taps there with a second finger, at most once every kPressInterval frames.
    void tapNowAndThen(engine::Vec2 at, const std::string& note);

    RoadSteps& steps;
    Autopilot autopilot;
    BattleField field;
    bool fingerDown = false;
    engine::Vec2 finger;
    int framesToTap = 0;
};
