#pragma once

#include <string>

#include "RoadSteps.h"

namespace engine {
class Node;
struct Vec2;
}  // namespace engine

// How a road presses a control: a touch at its centre through the engine's input.
namespace RoadTaps {

// The big button of the dialog's frame; null when it has none.
const engine::Node* bigButtonOf(const engine::Node* dialog);
// The centre of the node's content in world space.
engine::Vec2 centreInWorld(const engine::Node* node);
// Notes the tap and taps the control's centre; false, naming the screen and the control, when
// it is not there.
bool tapControl(RoadSteps& steps, const engine::Node* control, const std::string& screen,
                const std::string& what);

}  // namespace RoadTaps
