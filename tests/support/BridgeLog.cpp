/*
 * Gathers the first argument of each logged showBanner call, which must exist and hold a string,
 * or the lookup throws.
 */
#include "BridgeLog.h"

#include <variant>

#include "engine/services/JavaBridge.h"

namespace BridgeLog {

std::vector<std::string> bannerCalls() {
    std::vector<std::string> calls;
    for (const engine::JavaCall& call : engine::JavaBridge::getCallLog()) {
        if (call.methodName == "showBanner") {
            calls.push_back(std::get<std::string>(call.arguments.at(0)));
        }
    }
    return calls;
}

}  // namespace BridgeLog
