#pragma once

#include "game/app/LoadingFrame.h"

// The loading screen between the logo and the title screen: loads every sheet and armature the
// menus and battles need, then opens the title screen under itself and closes.
class StageLoading3 : public LoadingFrame {
  public:
    // Null when init() fails; loading starts inside init().
    static StageLoading3* createWithParam();

    bool init() override;
    // The sheets now, then every armature asynchronously.
    void loadResource();
    void checkLoadFinsh() override;

  protected:
    StageLoading3() = default;

    void fillLoadLists() override;
    void startLoading() override;
};
