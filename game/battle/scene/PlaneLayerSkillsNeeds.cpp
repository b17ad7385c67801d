#include "PlaneLayer.h"

// Stand-ins for operations of neighbouring subjects that the boss phases call; each subject's own
// file replaces its line here.
engine::RefVector<engine::FiniteTimeAction> PlaneLayer::getActionByTrack(Track*, engine::Vec2,
                                                                         EnemyPlane*) {
    return {};
}
