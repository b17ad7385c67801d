#pragma once

#include "engine/scene/Scene.h"

// The one scene that hosts every menu and every battle once the logo is over. Its children are
// found by tag; it also runs the online-gift countdown and redraws the open gold figures.
class UIScene : public engine::Scene {
  public:
    enum ChildTag : int {
        kTitleTag = 50,
        kStartPageTag = 100,
        kLoadingTag = 101,
        kBattleTag = 110,
    };
    // Floating tips and banners go above every screen and dialog.
    static constexpr int kTipZOrder = 100000;
    static constexpr int kTitleZOrder = 1;
    static constexpr int kStartPageZOrder = 8;
    // The badge on the title screen's gift button while an online gift can be claimed.
    static constexpr const char* kGiftBadgeName = "tip";

    // Created on the first call (and the countdown tick started when a gift is pending), never
    // released.
    static UIScene* getInstance();
    // The scene when it has been created, else null; never creates it.
    static UIScene* existingInstance();

    bool init() override;

    // Adds the title screen at z 1, tag 50; the flag is unused.
    void initLayer(bool unused);
    // The start page in plane-select mode, reused when it exists.
    void initNormalLayer(bool showRankUp, int endless);
    // The start page in stage-map mode, reused when it exists.
    void initStageChoose(bool cameFromWin);

    // The one-second online-gift countdown.
    void updateTime(float dt);
    // (Re)starts the countdown tick.
    void openTimeSch();
    // The title screen's gift button; null while there is none.
    engine::Node* giftButton() const;
    // Redraws the gold figure of every open screen.
    void updateGoldDisplay();
    // Forwards the achievement check to the title screen.
    void checkAchievement();

    void refreshUserName();
    void loadResource();
    // Synchronous loaders of the menu, global and own-plane resource sets.
    void loadUIResource();
    void loadGlobalResource();
    void loadMyPlaneResource();

    // True while the quit confirmation is open, so that no second one opens.
    bool exitDialogOpen = false;

  private:
    UIScene() = default;

    static UIScene* m_instance;
};
