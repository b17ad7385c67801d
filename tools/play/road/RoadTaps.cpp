#include "RoadTaps.h"

#include "PlaneUpgradeBGLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"
#include "engine/testing/Host.h"

engine::Vec2 RoadTaps::centreInWorld(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

const engine::Node* RoadTaps::frameButton(const engine::Node* dialog,
                                          engine::Menu* PlaneUpgradeBGLayer::*menu) {
    for (const engine::Node* child : dialog->getChildren()) {
        const auto* frame = dynamic_cast<const PlaneUpgradeBGLayer*>(child);
        if (frame != nullptr && frame->*menu != nullptr && !(frame->*menu)->getChildren().empty()) {
            return (frame->*menu)->getChildren().front();
        }
    }
    return nullptr;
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
