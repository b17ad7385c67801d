#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The bar at the top of the menu windows: gold icon and figure, the player's name and the VIP
// badge, all at z 495 on the window.
class TopBar {
  public:
    // Builds the bar on the window and returns the holder of the gold digits, already drawn. The
    // hangar and reward screens leave the name out but place the VIP badge as if it were there.
    static engine::Sprite* build(engine::Node* window, bool showName);
    // The "+" of the bar's menu: opens the gold offer of pack 1 on the window.
    static void addTopUp(engine::Node* window);
};
