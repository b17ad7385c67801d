#pragma once

#include <cstdint>
#include <string>

#include "Autopilot.h"
#include "RoadSteps.h"

class PlaneLayer;

// The battle of the stage road, from the battle loading screen the stage map opened: the fighter
// flown by the pilot with one finger until the result dialog opens, its big button pressed, and
// back to the menus. Along the way another finger taps the tutorial's prompts, every skill that
// is ready while enemies are about, and, when asked, the pause button once mid-battle and then
// the pause dialog's go-on button.
class StageRoad {
  public:
    // Frames between two taps on the same thing: the first press of the result dialog's big
    // button may only skip its count-up.
    static constexpr int kPressInterval = 30;

    // Fighting frames before the road pauses the battle, when it is to pause once.
    static constexpr int kPauseAfterFrames = 600;

    // `stage`: the stage whose loading screen the stage map opened.
    StageRoad(RoadSteps& steps, int stage, uint32_t seed, bool pauseOnce,
              Pilot pilot = Pilot::Dodge);

    bool play();

  private:
    // Answers a tutorial prompt when one waits; else puts the finger on the fighter, drags it as
    // the autopilot steers, and lifts it when the fighter no longer follows.
    void fly();
    // The pause asked for: the pause button once the battle has run for a while, then the go-on
    // button of the dialog; true while it has the battle's attention this frame.
    bool pauseOnceMidBattle(const PlaneLayer* battle);
    void lift();
    void pressBigButton();
    // Taps there with a second finger, at most once every kPressInterval frames.
    void tapNowAndThen(engine::Vec2 at, const std::string& note);

    enum class PauseStep { Waiting, DialogOpen, Done };

    RoadSteps& steps;
    int stage;
    Pilot pilot;
    PauseStep pauseStep;
    int framesFighting = 0;
    Autopilot autopilot;
    BattleField field;
    bool fingerDown = false;
    engine::Vec2 finger;
    int framesToTap = 0;
};
