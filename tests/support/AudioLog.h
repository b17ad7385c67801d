#pragma once

#include <string>
#include <vector>

// Reading the engine's audio call log in tests.
namespace AudioLog {

// The files of the calls of one method so far (music or effects), in order.
std::vector<std::string> filesOf(const std::string& method);
// The effects played so far, by file, in order.
std::vector<std::string> playedEffects();

}  // namespace AudioLog
