#pragma once

#include "engine/core/Application.h"

// The game's application object: puts the game together at launch and stops and restarts the
// frame loop around the background.
class GameApplication : public engine::Application {
  public:
    GameApplication() = default;
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // Loads the owned fighters and clears the attempt counter, as launch does.
    void initZhanJi();

  private:
    void setUpView();
    void restoreAudioSwitches();
    void runDailyReset();
    void payFirstRunGift();
};
