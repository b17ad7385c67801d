#pragma once

#include <map>
#include <vector>

#include "PlaneEventDelegate.h"
#include "engine/input/EventKeyboard.h"
#include "engine/scene/ControlButton.h"
#include "engine/scene/Layer.h"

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
    // Called after the VIP pack and the new-player pack are granted.
    void updateVipButton();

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
    // Flags the hint of each claimable type as given; one banner when any was new.
    void showAchievementHints(const std::vector<int>& claimableTypes);
};
