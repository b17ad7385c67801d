#pragma once

#include <string>
#include <vector>

// Reading the engine's audio call log in tests.
namespace AudioLog {

// The effects played so far, by file, in order.
std::vector<std::string> playedEffects();

}  // namespace AudioLog
