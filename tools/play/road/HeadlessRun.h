#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Autopilot.h"

// A player's road through the game, played headlessly. Every road starts from launch to the title
// screen: the app launches, the logo plays, the player taps once the intro is over, the loading
// screen loads the menus and the title screen opens. From there each road first follows the
// new-player guides that wait, as a player would: the first stage, then the upgrade step. Shared by
// the headless player and the end-to-end tests. The game's own singletons live until the process
// ends, so a process plays one road once. Each road ends with a line of what it changed in the
// save; the log ends with one summary line: the road, its options, how it ended, the gold before
// and after and the saves written and failed.
class HeadlessRun {
  public:
    enum class Road {
        // Launch to the title screen and no further; the start of every road, which the player
        // offers under no name of its own.
        TitleScreen,
        // On from the title screen through the start page and the chapter chooser to the stage
        // map, into a stage's battle through its pre-battle dialog, played by the pilot to
        // the result dialog, and back to the map with the result recorded.
        Stage,
        // Through the chapter chooser back to the title screen, its endless item, the start
        // page and the endless entry dialog into an endless run, flown by the pilot over two
        // segments and quit from the pause dialog (or lost), and back to the menus.
        Endless,
        // On from the title screen: the day's sign-in; on a set at level 10, through the next
        // stage's power hint into the evolution screen, whose big button opens the lottery page:
        // the top-up pack from its "+", one draw and ten draws; then the gift screen's online
        // gift.
        Rewards,
        // On from the title screen to the start page (on a set at level 10, a piece evolved and
        // one draw on the evolution screen's lottery page), its carousel paged both ways, a gold
        // unlock tried, and the title screen's upgrade screen, where one piece is upgraded.
        Hangar,
        // Every road above in turn on one save, as a new player's first play: each from the
        // title screen and back to it, the new-player guide followed between them.
        All,
    };

    struct Options {
        // The built content pack.
        std::string contentDir;
        // The writable folder; created when missing.
        std::string saveDir;
        uint32_t seed = 1;
        // The clock stands still all along: at clockTime (seconds since the epoch) when
        // fixedClock is set, else at the start of today (UTC), moved on by the seed modulo an
        // hour in seconds.
        bool fixedClock = false;
        double clockTime = 0.0;
        Road road = Road::Stage;
        // The stage road pauses its battle once mid-battle and goes on.
        bool pauseOnce = false;
        // The stage the stage road plays, when the map has it open.
        int stage = 1;
        // Frames the whole road may take.
        int frameLimit = 36000;
        // A missing asset ends the run as a failure.
        bool strictAssets = false;
        // Who flies the fighter on the stage road.
        Pilot pilot = Pilot::Dodge;
        // Hears each line of the log as it is written; the result holds them all too.
        std::function<void(const std::string& line)> onLine;
    };

    struct Result {
        // False when the road failed or a save did not reach the disk.
        bool ok = false;
        // Why the run failed; empty when it succeeded.
        std::string message;
        std::vector<std::string> log;
    };

    // A fixed clock the game's 32-bit times and day numbers can hold: whole or fractional
    // seconds from 0 to 2^31 - 1.
    static bool clockInRange(double seconds);
    // The road the player knows by this name; false for an unknown name.
    static bool roadByName(const std::string& name, Road& road);
    // The road's name in the log; the title screen road has none to choose it by.
    static std::string roadName(Road road);

    static Result play(const Options& options);
};
