#pragma once

namespace engine {

// Wall-clock time in seconds since the epoch. Reads the system clock by default; tests and the
// headless host fix it to a known instant and move it forward by hand.
class Clock {
  public:
    static double now();

    static void setFixedTime(double secondsSinceEpoch);
    static void useSystemTime();
    static bool isFixed();

    // Moves the clock forward in either mode (an offset on top of the system time).
    static void advance(double seconds);

    // Back to the system clock with no offset.
    static void reset();
};

}  // namespace engine
