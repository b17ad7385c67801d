#pragma once

#include <string>

#include "RoadSteps.h"

class FirstShowLayer;
class ShouYeLayer;

namespace engine {
class Node;
}

// The menus' stretch of a road: from the title screen's start item through the start page's
// start item into the chapter chooser, and, after a stage, the chooser opened again. Each screen
// is logged by its class as it opens, and every reward pop-up with what it credited.
class MenuRoad {
  public:
    explicit MenuRoad(RoadSteps& steps) : steps(steps) {}

    // The title screen on the one scene; null before it opens.
    static FirstShowLayer* titleScreen();
    // The start page on the one scene; null before it opens.
    static ShouYeLayer* startPage();

    // From the title screen's start item to the start page's home view, settled.
    bool toStartPage();
    // From the start page's home view through its home item back to the title screen.
    bool homeToTitleScreen();

    // From the title screen to the chapter chooser with its buttons.
    bool toChapterChooser();
    // The start page back in its stage-map view, the chooser on a chapter.
    bool backAtChapterChooser();
    // From the chapter chooser through the start page's home view back to the title screen,
    // which the guide's pointers no longer cover.
    bool backToTitleScreen();
    // From the title screen's endless item and the start page's start item into the endless
    // entry dialog, whose big button starts the run.
    bool intoEndlessRun();

  private:
    // Taps the node's centre; false, naming the screen and the control, when it is not there.
    bool tapControl(const engine::Node* control, const std::string& screen,
                    const std::string& what);
    bool waitForChooser(const std::string& timeoutMessage);
    // Steps until the start page shows its home view and has settled.
    bool waitForHomeView(const std::string& timeoutMessage);
    void noteChooser(const std::string& how);

    RoadSteps& steps;
};
