#pragma once

#include <functional>

// Rewards that the reward pop-up refuses to credit: a count at or below 0 (a reward never takes
// anything) or a type that is neither an item nor a skill. Each one is told to the listener, which
// a tool watching a run installs; the game never does.
namespace RewardSkips {

using Listener = std::function<void(int id, int type, int count)>;

// Replaces the listener (none with an empty one).
void setListener(Listener listener);
void report(int id, int type, int count);

}  // namespace RewardSkips
