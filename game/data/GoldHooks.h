#pragma once

#include <functional>

// The screens that show the balance sit above the data layer: the app installs these when its
// scene comes up, and the gold operations call each one that is set, in this order.
struct GoldHooks {
    // The balance changed: redraw every open gold figure.
    static std::function<void()> goldChanged;
    // Spent gold was counted for the achievements: refresh the achievement badge.
    static std::function<void()> spendingCounted;
};
