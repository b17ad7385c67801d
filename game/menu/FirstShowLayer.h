#pragma once

#include <map>
#include <vector>

#include "engine/input/EventKeyboard.h"
#include "engine/scene/ControlButton.h"
#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/menu/ShowModel.h"

namespace engine {
class EventListenerKeyboard;
class Menu;
class RefCounted;
}  // namespace engine

// The title screen: the main menu, the side buttons and the parent of the windows they open.
// Child tag 50 of the one scene; hidden, never removed, while the start page or a battle runs.
class FirstShowLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    // The backdrop: parent of the menu and of the side buttons.
    static constexpr int kBackdropTag = 10;
    // The main menu's endless item.
    static constexpr int kEndlessItemTag = 1;
    // The sign-in button, a child of the backdrop (whose base picture has the same tag).
    static constexpr int kSignInButtonTag = 1;
    // The reward pop-up's name on the one scene.
    static constexpr const char* kRewardPopUpName = "jiangpin";

    FirstShowLayer() = default;
    // Lets go of the previews still in the showcase.
    ~FirstShowLayer() override;

    bool init() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    // Main-menu items: start, endless, upgrade, shop.
    void callback1(engine::RefCounted* sender);
    // Side buttons: sign-in, gifts, achievements, settings.
    void touchButtonUpInside(engine::RefCounted* sender, engine::ControlButton::EventType event);
    // Switches the back-key listener on or off.
    void setkeyBoardListen(bool listen);

    // Guide steps 1 and 3: pointers at the start and the upgrade items.
    void addXinshou1();
    void addXinshou2();
    // Shows the achievements badge when a tier is claimable, and hints at it a second later.
    void checkAchievementFinish();
    // Records today's sign-in and the streak.
    static void saveEveryDay();
    // The streak day that a sign-in today records: one more than the last one's on the day after
    // it, else 1, and 1 again after day 7. `absentStreak` stands for a last streak never saved.
    static int streakDay(int absentStreak);
    // Today's sign-in reward was taken.
    static bool signedInToday();
    // The daily sign-in opens by itself on the title screen: the guide's steps 1 to 3 are done
    // and today's reward is not taken yet.
    static bool dailySignInDue();
    // Called after the VIP pack and the new-player pack are granted.
    void updateVipButton();
    // The reward pop-up: shows one icon per reward and credits them all at once (the three
    // lists are parallel: ids, types, counts); it closes on the next touch. Nothing at all for
    // no rewards. A reward of a count at or below 0, or of a type neither 1 (item) nor 2
    // (skill), credits nothing and is told to `RewardSkips`. Only the owner's tag is read: the
    // title screen's plane packs unlock their previews when the pop-up closes.
    static void showLottery(std::vector<int> ids, std::vector<int> types, std::vector<int> counts,
                            ShowModel mode, engine::Node* owner, int packId);

    engine::Menu* mainMenu = nullptr;
    engine::EventListenerKeyboard* keyListener = nullptr;
    // The plane previews of the start page's carousel, by page index, each retained once.
    std::map<int, engine::Node*> planeShowcase;

  private:
    engine::Node* addBackdrop();
    void addLogo(engine::Node* backdrop);
    // Answers the y of the side row.
    float addMainMenu(engine::Node* backdrop, float plateBottom);
    void addSideButtons(engine::Node* backdrop, float rowY);
    void addBadgesAndBase(engine::Node* backdrop);
    void buildShowcase();
    void leaveTitle();
    // Adds a side window at z 500; nothing for a window that could not be made.
    void addWindow(engine::Node* window, const char* name);
    // Flags the hint of each claimable type as given; one banner when any was new.
    void showAchievementHints(const std::vector<int>& claimableTypes);
};
