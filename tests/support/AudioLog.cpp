/*
 * Copies file names out of the audio engine's call log, keeping the calls whose method name
 * matches exactly; without a match the list is empty.
 */
#include "support/AudioLog.h"

#include "engine/services/AudioEngine.h"

namespace AudioLog {

std::vector<std::string> filesOf(const std::string& method) {
    std::vector<std::string> files;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getCallLog()) {
        if (call.method == method) {
            files.emplace_back(call.file);
        }
    }
    return files;
}

std::vector<std::string> playedEffects() {
    return filesOf("playEffect");
}

}  // namespace AudioLog
