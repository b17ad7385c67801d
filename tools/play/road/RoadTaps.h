#pragma once

#include <string>

#include "RoadSteps.h"

class ChargingLayer;
class PlaneUpgradeBGLayer;

namespace engine {
class Node;
struct Vec2;
}  // namespace engine

// How a road presses a control: a touch at its centre through the engine's input.
namespace RoadTaps {

// The centre of the node's content in world space.
engine::Vec2 centreInWorld(const engine::Node* node);
// Notes the tap and taps the control's centre; false, naming the screen and the control, when
// it is not there.
bool tapControl(RoadSteps& steps, const engine::Node* control, const std::string& screen,
                const std::string& what);
// Steps one frame under the road's frame limit.
bool nextFrame(RoadSteps& steps, const std::string& after);
// tapControl, then the frame after it, so that the log hears what the tap did.
bool tapThenStep(RoadSteps& steps, const engine::Node* control, const std::string& screen,
                 const std::string& what);

// The first item of the menu; null without a menu or an item.
const engine::Node* firstItemOf(const engine::Node* menu);
// The shared dialog frame among the dialog's children; null without one.
const PlaneUpgradeBGLayer* dialogFrameOf(const engine::Node* dialog);
// The big button of the dialog's frame; null when it has none.
const engine::Node* bigButtonOf(const engine::Node* dialog);
// The pack dialog among the parent's children; null without one.
ChargingLayer* packDialogOn(const engine::Node* parent);

}  // namespace RoadTaps
