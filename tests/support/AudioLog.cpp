#include "support/AudioLog.h"

#include "engine/services/AudioEngine.h"

namespace AudioLog {

std::vector<std::string> playedEffects() {
    std::vector<std::string> played;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getCallLog()) {
        if (call.method == "playEffect") {
            played.emplace_back(call.file);
        }
    }
    return played;
}

}  // namespace AudioLog
