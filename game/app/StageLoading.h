#pragma once

#include "game/app/LoadingFrame.h"

// The loading screen from the menus into a battle: hides the title screen, removes the start
// page, loads the battle's sheets and armatures (and, for a stage, its enemies' armatures) behind
// the loading frame, then puts the battle layer beside itself and closes.
class StageLoading : public LoadingFrame {
  public:
    enum Mode : int {
        kStageMode = 1,
        kEndlessMode = 2,
        kTryOutMode = 3,
    };

    // `id`: the stage (stage mode), the fighter (try-out) or 0 (endless); `param`: the stage's
    // recommended power, or the endless pre-run buff. Null when init fails.
    static StageLoading* createWithParam(int id, int param, int mode);

    using LoadingFrame::init;
    // The loads start only when the intro movement completes.
    virtual bool init(int id, int param, int mode);

    // Clears the menus off the one scene and starts the loads.
    void doNext();
    // 0.3 s after doNext.
    void removeMyLayer(float dt);
    // One enemy armature request of the stage has completed.
    void loadPlaneCallBack(float progress);
    void checkLoadFinsh() override;
    // Drops the own fighters' armatures and textures from the caches.
    void releaseMyPlane();

    // Set 0.3 s after the loads started.
    int introDone = 0;
    int stageId = 0;
    int mode = 0;
    int planeArmaturesExpected = 0;
    int planeArmaturesLoaded = 0;
    int param = 0;

  protected:
    StageLoading() = default;

    void fillLoadLists() override;
    void startLoading() override;

  private:
    // Releases the title screen's showcase node of the start page's third plane.
    void releaseShowcasePreview();
    void startStageMode();
    // Adds the layer (when there is one) beside this screen, then closes.
    void addBattle(engine::Node* battle);
    // The menus' sounds and the page the battle was started from, for a battle that could not be
    // built.
    void returnToMenus();

    // checkLoadFinsh and the battle each go through once, however the completions fall.
    bool loadsFinished = false;
    bool battleAdded = false;
};
