#pragma once

#include <string>
#include <vector>

// Reading the Java bridge's call log in tests.
namespace BridgeLog {

// The banner switches asked for so far ("1" on, "0" off), in order.
std::vector<std::string> bannerCalls();

}  // namespace BridgeLog
