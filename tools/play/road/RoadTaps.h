#pragma once

#include <string>

#include "RoadSteps.h"

class PlaneUpgradeBGLayer;

namespace engine {
class Menu;
class Node;
struct Vec2;
}  // namespace engine

// How a road presses a control: a touch at its centre through the engine's input.
namespace RoadTaps {

// The centre of the node's content in world space.
engine::Vec2 centreInWorld(const engine::Node* node);
// The first button of one of the menus of the dialog's frame (its big button, close button...);
// null when the dialog has no frame or the frame no such button.
const engine::Node* frameButton(const engine::Node* dialog,
                                engine::Menu* PlaneUpgradeBGLayer::*menu);

// Notes the tap and taps the control's centre; false, naming the screen and the control, when
// it is not there.
bool tapControl(RoadSteps& steps, const engine::Node* control, const std::string& screen,
                const std::string& what);

}  // namespace RoadTaps
