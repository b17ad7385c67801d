#include "RoadTaps.h"

#include "PlaneUpgradeBGLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"
#include "engine/testing/Host.h"

const engine::Node* RoadTaps::bigButtonOf(const engine::Node* dialog) {
    for (const engine::Node* child : dialog->getChildren()) {
        const auto* frame = dynamic_cast<const PlaneUpgradeBGLayer*>(child);
        if (frame != nullptr && frame->bigButtonMenu != nullptr &&
            !frame->bigButtonMenu->getChildren().empty()) {
            return frame->bigButtonMenu->getChildren().front();
        }
    }
    return nullptr;
}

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
