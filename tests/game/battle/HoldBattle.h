#pragma once

#include <array>
#include <typeinfo>

#include "engine/base/RefVector.h"
#include "game/battle/scene/PlaneLayer.h"

// The timers the battle's start runs, in the order it starts them.
inline std::array<engine::SEL_SCHEDULE, 7> battleTimers() {
    return {schedule_selector(PlaneLayer::updateWingPlanePosition),
            schedule_selector(PlaneLayer::addEnemyPlane),
            schedule_selector(PlaneLayer::updateStageGroup),
            schedule_selector(PlaneLayer::collisionDetection),
            schedule_selector(PlaneLayer::propMove),
            schedule_selector(PlaneLayer::updateMyPlaneState),
            schedule_selector(PlaneLayer::backgroundMove)};
}

// The battle layer as the tests of the battle's pieces want it: its per-frame and half-second
// timers stopped and its sortie never coming, so only the pieces under test move.
inline void holdBattle(PlaneLayer* layer) {
    for (engine::SEL_SCHEDULE timer : battleTimers()) {
        layer->unschedule(timer);
    }
    const engine::Node::Children children = layer->getChildren();
    for (engine::Node* child : children) {
        if (typeid(*child) == typeid(engine::Node) && child->getNumberOfRunningActions() > 0) {
            child->removeFromParent();
        }
    }
}
