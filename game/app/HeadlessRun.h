#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The player's road from launch to the title screen, played headlessly: the app launches, the
// logo plays, the player taps once the intro is over, the loading screen loads the menus and the
// title screen opens. Shared by the headless player and the end-to-end test. The game's own
// singletons live until the process ends, so a process plays the road once.
class HeadlessRun {
  public:
    struct Options {
        // The built content pack.
        std::string contentDir;
        // The writable folder; created when missing.
        std::string saveDir;
        uint32_t seed = 1;
        // A fixed clock shows clockTime (seconds since the epoch) all along; else the system
        // clock runs.
        bool fixedClock = false;
        double clockTime = 0.0;
        // Frames the whole road may take.
        int frameLimit = 3600;
        // A missing asset ends the run as a failure.
        bool strictAssets = false;
    };

    struct Result {
        bool ok = false;
        // Why the run failed; empty when it succeeded.
        std::string message;
        std::vector<std::string> log;
    };

    // A fixed clock the game's 32-bit times and day numbers can hold: whole or fractional
    // seconds from 0 to 2^31 - 1.
    static bool clockInRange(double seconds);

    static Result play(const Options& options);
};
