/*
 * Tells the time from the system clock plus an offset, or from a fixed value, as one static
 * ClockState decides. The first use enrols reset() in ResetRegistry; a reset restores the
 * defaults, the registered flag included, so the next use enrols it again.
 */
#include "engine/base/Clock.h"

#include "engine/base/ResetRegistry.h"

#include <chrono>

namespace engine {

namespace {

struct ClockState {
    bool fixed = false;
    double fixedTime = 0.0;
    double offset = 0.0;
    bool registered = false;
};

ClockState& storage() {
    // Built on the first call, so it is ready even for callers that run during static
    // initialisation.
    static ClockState clockState;
    return clockState;
}

// Every use but reset() goes through here, so that the clock takes part in the next reset.
ClockState& state() {
    ClockState& s = storage();
    if (!s.registered) {
        s.registered = true;
        ResetRegistry::add(&Clock::reset);
    }
    return s;
}

double systemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

double Clock::now() {
    const ClockState& s = state();
    return s.fixed ? s.fixedTime : systemSeconds() + s.offset;
}

void Clock::setFixedTime(double secondsSinceEpoch) {
    ClockState& s = state();
    s.fixed = true;
    s.fixedTime = secondsSinceEpoch;
}

void Clock::useSystemTime() {
    ClockState& s = state();
    s.fixed = false;
    s.offset = 0.0;
}

bool Clock::isFixed() {
    return state().fixed;
}

void Clock::advance(double seconds) {
    ClockState& s = state();
    if (s.fixed) {
        s.fixedTime += seconds;
    } else {
        // Offsets add up: advance(5) twice puts now() 10 seconds ahead.
        s.offset += seconds;
    }
}

void Clock::reset() {
    // Uses storage() because state() would first enrol a clock that was not yet registered.
    storage() = ClockState{};
}

}  // namespace engine
