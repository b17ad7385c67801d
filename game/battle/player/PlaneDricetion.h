#pragma once

// How special enemy bullets bend the player's dragging of the plane.
enum PlaneDricetion : int {
    // The body follows the finger.
    DIRECTION_NORMAL = 0,
    // The movement is applied with both signs flipped.
    DIRECTION_REVERSED = 1,
    // The movement is ignored.
    DIRECTION_FROZEN = 2,
    // The movement is halved.
    DIRECTION_HALF = 3,
};
