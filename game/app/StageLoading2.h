#pragma once

#include "game/app/LoadingFrame.h"

// The loading screen from a finished battle back to the menus: removes the battle layer, reloads
// the menu sheets and armatures behind the loading frame, swaps the sound effects back, restarts
// the menu music and opens the target page under itself.
class StageLoading2 : public LoadingFrame {
  public:
    enum Target : int {
        kStageMapTarget = 1,
        kEndlessReturnTarget = 2,
        kStartPageTarget = 3,
    };

    // `flag` goes to the page that opens. Null when init fails.
    static StageLoading2* createWithParam(int target, bool flag);

    using LoadingFrame::init;
    // The loads start only when the intro movement completes.
    virtual bool init(int target, bool flag);

    // Clears the battle off the one scene and starts the loads.
    void doNext();
    // 0.3 s after doNext.
    void removeMyLayer(float dt);
    void checkLoadFinsh() override;

    int target = 0;
    bool flag = false;
    // Set 0.3 s after the loads started.
    bool introDone = false;

  protected:
    StageLoading2() = default;

    void fillLoadLists() override;
    void startLoading() override;

  private:
    // Turns the start page's carousel to the plane the endless run put the player in.
    static void rememberEndlessPlanePage();
    void openTargetPage();

    // The page opens once, however the completions fall.
    bool pageOpened = false;
};
