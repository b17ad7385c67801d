#pragma once

// Whether a clock summed from frame times has reached its limit. Float sums of 1/60 fall a hair
// short of whole multiples (twelve frames give 0.19999), so a limit counts as reached within a
// small tolerance, far below one frame.
inline bool hasReached(float elapsed, float limit) {
    constexpr float kTolerance = 1e-4f;
    return elapsed >= limit - kTolerance;
}
