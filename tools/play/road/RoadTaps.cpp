#include "RoadTaps.h"

#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"
#include "engine/testing/Host.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/rewards/ChargingLayer.h"

engine::Vec2 RoadTaps::centreInWorld(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

bool RoadTaps::tapControl(RoadSteps& steps, const engine::Node* control, const std::string& screen,
                          const std::string& what) {
    if (control == nullptr) {
        return steps.fail(screen + " has no " + what);
    }
    steps.note("tap " + screen + "'s " + what);
    steps.host().tap(centreInWorld(control));
    return true;
}

bool RoadTaps::nextFrame(RoadSteps& steps, const std::string& after) {
    int frames = 0;
    return steps.stepUntil([&frames] { return frames++ > 0; },
                           "the frame after " + after + " did not come");
}

bool RoadTaps::tapThenStep(RoadSteps& steps, const engine::Node* control, const std::string& screen,
                           const std::string& what) {
    return tapControl(steps, control, screen, what) &&
           nextFrame(steps, "the tap on " + screen + "'s " + what);
}

const engine::Node* RoadTaps::firstItemOf(const engine::Node* menu) {
    return menu != nullptr && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
}

const PlaneUpgradeBGLayer* RoadTaps::dialogFrameOf(const engine::Node* dialog) {
    for (const engine::Node* child : dialog->getChildren()) {
        if (const auto* frame = dynamic_cast<const PlaneUpgradeBGLayer*>(child)) {
            return frame;
        }
    }
    return nullptr;
}

ChargingLayer* RoadTaps::packDialogOn(const engine::Node* parent) {
    for (engine::Node* child : parent->getChildren()) {
        if (auto* dialog = dynamic_cast<ChargingLayer*>(child)) {
            return dialog;
        }
    }
    return nullptr;
}

const engine::Node* RoadTaps::bigButtonOf(const engine::Node* dialog) {
    const PlaneUpgradeBGLayer* frame = dialogFrameOf(dialog);
    return frame != nullptr ? firstItemOf(frame->bigButtonMenu) : nullptr;
}
