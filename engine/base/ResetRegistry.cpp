#include "engine/base/ResetRegistry.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Registration {
    const void* owner;
    ResetRegistry::ResetFunction function;
};

std::vector<Registration>& registered() {
    static std::vector<Registration> registrations;
    return registrations;
}

std::vector<ResetRegistry::ResetFunction>& lasting() {
    static std::vector<ResetRegistry::ResetFunction> functions;
    return functions;
}

}  // namespace

void ResetRegistry::add(ResetFunction function) {
    registered().push_back({nullptr, std::move(function)});
}

void ResetRegistry::addOnce(const void* owner, ResetFunction function) {
    std::vector<Registration>& registrations = registered();
    const bool known = std::any_of(
        registrations.begin(), registrations.end(),
        [owner](const Registration& registration) { return registration.owner == owner; });
    if (!known) {
        registrations.push_back({owner, std::move(function)});
    }
}

void ResetRegistry::addLasting(ResetFunction function) {
    lasting().push_back(std::move(function));
}

void ResetRegistry::resetAll() {
    // A reset may bring back a singleton that was already reset (a destructor asking for it);
    // run again until nothing is left, with a bound against a pair that keeps reviving each other.
    for (const ResetFunction& function : lasting()) {
        function();
    }
    constexpr int kMaxRounds = 8;
    for (int round = 0; round < kMaxRounds && !registered().empty(); ++round) {
        std::vector<Registration> running;
        running.swap(registered());
        for (auto it = running.rbegin(); it != running.rend(); ++it) {
            it->function();
        }
    }
}

}  // namespace engine
