#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"

namespace engine {
class Node;
class RefCounted;
class Sprite;
}  // namespace engine

// The in-battle plane chooser of the hard stages: the four fighters 100 to 103 by state (0 can
// fly, 1 already flown, 2 not owned, with its plane pack on offer). The big button reports the
// selected index to the delegate and closes the chooser.
class ChoosePlaneLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    static constexpr int kFrameHeight = 5;
    static constexpr int kFighters = 4;
    static constexpr int kFirstFighter = 100;
    enum PlaneState : int { kAvailable = 0, kFlown = 1, kNotOwned = 2 };

    // Null when the layer cannot be initialised.
    static ChoosePlaneLayer* createWithParam(std::vector<int> states, PlaneEventDelegate* delegate);
    virtual bool initWithParam(std::vector<int> states, PlaneEventDelegate* delegate);
    // Confirms the selection; nothing without one.
    void clickBigBtn() override;

    // Stores the states and rebuilds the icons, selecting the first fighter that can fly.
    void refreshPlaneIcon(std::vector<int> states);
    static void graySprite(engine::Node* node);
    void menuCallBack(engine::RefCounted* item);
    // Opens the fighter's plane pack offer on the chooser; a fighter without a pack opens none.
    void buyPlaneById(int fighterId);
    // The plane pack of the fighter; 0 for a fighter without one.
    static int planePackOf(int fighterId);

    // One state per fighter, index i for fighter 100 + i.
    std::vector<int> planeStates;
    engine::Sprite* selectFrame = nullptr;
    // Holds the selection frame, the icons and their menu.
    engine::Node* iconHolder = nullptr;
    // -1 while none is selected.
    int selectedIndex = -1;
    // Receives the choice; not owned (the battle layer, which holds the chooser).
    PlaneEventDelegate* delegate = nullptr;

  protected:
    ChoosePlaneLayer() = default;

  private:
    void select(int index);
    int stateOf(int index) const;
};
