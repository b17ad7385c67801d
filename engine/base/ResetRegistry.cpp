#include "engine/base/ResetRegistry.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
std::vector<ResetRegistry::ResetFunction>& registered() {
    static std::vector<ResetRegistry::ResetFunction> functions;
    return functions;
}
}  // namespace

void ResetRegistry::add(ResetFunction function) {
    registered().push_back(std::move(function));
}

void ResetRegistry::resetAll() {
    // A reset may bring back a singleton that was already reset (a destructor asking for it);
    // run again until nothing is left, with a bound against a pair that keeps reviving each other.
    constexpr int kMaxRounds = 8;
    for (int round = 0; round < kMaxRounds && !registered().empty(); ++round) {
        std::vector<ResetFunction> running;
        running.swap(registered());
        for (auto it = running.rbegin(); it != running.rend(); ++it) {
            (*it)();
        }
    }
}

}  // namespace engine
