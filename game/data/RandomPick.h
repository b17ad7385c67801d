#pragma once

#include <cstddef>
#include <cstdlib>

// The game's random picks: a draw of rand() scaled by 2^-31 in single precision, times the count,
// truncated. Float rounding lets the top 64 draws reach the count; they pick the last entry.
namespace RandomPick {

// The draw scaled to [0, count], count itself for the top few draws.
inline size_t scaledDraw(int draw, size_t count) {
    const float scaled = static_cast<float>(draw) * 4.656612873077393e-10f;
    return static_cast<size_t>(scaled * static_cast<float>(count));
}

inline size_t indexForDraw(int draw, size_t count) {
    const size_t index = scaledDraw(draw, count);
    return index < count ? index : count - 1;
}

// An index below count, which must not be 0.
inline size_t pick(size_t count) {
    return indexForDraw(std::rand(), count);
}

}  // namespace RandomPick
