#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

// Arithmetic on numbers that came from a file or a save: worked in a wider type, then clamped to
// the field's range, so that no stored value can make it overflow.
namespace ClampedInt {

inline int toInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// A figure worked in floating point, truncated as a cast would be; NaN is 0.
inline int fromFloat(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return value <= static_cast<double>(INT_MIN) ? INT_MIN : static_cast<int>(value);
}

// How many of a reward a table row or a saved board gives: never below 0, as a reward takes
// nothing.
inline int rewardCount(int value) {
    return std::max(value, 0);
}

inline long long sum64(long long a, long long b) {
    long long result = 0;
    if (__builtin_add_overflow(a, b, &result)) {
        return b > 0 ? LLONG_MAX : LLONG_MIN;
    }
    return result;
}

inline int sum(int a, int b) {
    return toInt(static_cast<long long>(a) + b);
}

inline int difference(int a, int b) {
    return toInt(static_cast<long long>(a) - b);
}

inline int negated(int value) {
    return toInt(-static_cast<long long>(value));
}

// base + count * step, the figure of an upgrade of `count` steps.
inline int stepped(int base, int count, int step) {
    return toInt(base + static_cast<long long>(count) * step);
}

}  // namespace ClampedInt
