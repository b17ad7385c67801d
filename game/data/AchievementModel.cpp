/*
 * Computes an achievement's progress in double, so that num * 100 cannot overflow an int.
 */
#include "game/data/AchievementModel.h"

#include <algorithm>
#include <climits>

int AchievementModel::progressPercent() const {
    if (target == 0) {
        return 100;
    }
    const double percent = static_cast<double>(num) * 100.0 / static_cast<double>(target);
    // Clamped before the cast, because converting an out-of-range double to int is undefined.
    return static_cast<int>(std::clamp(percent, static_cast<double>(INT_MIN), 100.0));
}
