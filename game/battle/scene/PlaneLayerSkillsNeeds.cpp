#include "PlaneLayer.h"

void PlaneLayer::updateMyPlaneLiveProgress() {}

engine::RefVector<engine::FiniteTimeAction> PlaneLayer::getActionByTrack(Track*, engine::Vec2,
                                                                         EnemyPlane*) {
    return {};
}
