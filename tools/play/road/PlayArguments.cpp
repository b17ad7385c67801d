/*
 * Turns the command line into run options in one pass from left to right: two flags stand alone,
 * and the other options take the next word as their value. An option given twice keeps its last
 * value. The pass ends at the first bad word with a message in error, and what earlier words set
 * stays set, so the options are complete only after true. Numbers go through two local parsers
 * that refuse text left over after the number.
 */
#include "PlayArguments.h"

#include <cerrno>
#include <cstdlib>

// The ranges and names given here are plain text, not derived from the checks in parse, so a
// change to either has to be made in both.
const char* const PlayArguments::kUsage =
    "usage: play [--road NAME] [--stage N] [--pilot NAME] [--pause] [--save DIR] [--seed N]\n"
    "            [--clock SECONDS] [--frames N] [--strict]\n"
    "  --road NAME      the road to play, each after the new-player guides that wait:\n"
    "                   stage (the default: a stage from the stage map, its battle flown by\n"
    "                   the pilot, its result), endless (an endless run from the endless entry,\n"
    "                   quit after two segments or lost), rewards (the daily sign-in, the\n"
    "                   lottery page through the evolution screen on a set at level 10, the\n"
    "                   online gift), hangar (a piece's evolution on a set at level 10, the\n"
    "                   carousel and plane 102's unlock, the super-skill page, an upgrade) or\n"
    "                   all (each of them in turn on one fresh save, back to the title screen)\n"
    "  --stage N        the stage the stage road plays, when the map has it open (default 1)\n"
    "  --pilot NAME     who flies the fighter: dodge (the default: keeps away from bullets and\n"
    "                   bodies), careless (flies straight at its goals and takes hits) or still\n"
    "                   (never moves, and loses the harder stages)\n"
    "  --pause          pause the battle once mid-battle and go on through the pause dialog\n"
    "  --save DIR       play on this writable folder, made when missing, and keep it (default: a\n"
    "                   fresh one); a relative folder is the working folder's\n"
    "  --seed N         seed of the random picks and of the pilot's choices, a decimal whole\n"
    "                   number from 0 to 4294967295 (default 1)\n"
    "  --clock SECONDS  fix the clock at this Unix time, up to 2147483647 (default: the start of\n"
    "                   today, UTC), moved on by the seed modulo 3600 seconds\n"
    "  --frames N       frames the road may take before it counts as stuck (default 36000)\n"
    "  --strict         a missing asset, or a damaged piece of the pack the check finds before\n"
    "                   the road, fails the run\n";

namespace {

// Takes what strtod takes, so a fraction or an exponent passes and "1e3" gives 1000. The whole
// text has to be used up: "12x" stops at the x and fails. The value may be overwritten even on
// failure.
bool parseNumber(const std::string& text, double& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // Library calls set errno on a range error but do not reset it, so an old error would fail a
    // good number.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size();
}

// Decimal digits only: no sign, no spaces, no hexadecimal or exponent.
bool parseWhole(const std::string& text, unsigned long long low, unsigned long long high,
                unsigned long long& value) {
    // The largest 64-bit value, 18446744073709551615, has 20 digits; a greater number of that
    // length is caught through errno below. The digit test is needed because strtoull would accept
    // "-1" and wrap it to a huge value.
    if (text.empty() || text.size() > 20 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    errno = 0;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0 && value >= low && value <= high;
}

}  // namespace

bool PlayArguments::parse(const std::vector<std::string>& words, std::string& error) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--strict") {
            options.strictAssets = true;
            continue;
        }
        if (word == "--pause") {
            options.pauseOnce = true;
            continue;
        }
        // Unknown words are refused before the value is looked for, so a misspelt last word is
        // reported as unknown, not as lacking a value. It also lets the final else below stand for
        // --frames: a new option needs a place both here and in the chain.
        if (word != "--road" && word != "--stage" && word != "--pilot" && word != "--save" &&
            word != "--seed" && word != "--clock" && word != "--frames") {
            error = "unknown argument: " + word;
            return false;
        }
        if (i + 1 == words.size()) {
            error = word + " needs a value";
            return false;
        }
        // Moves the loop past the value, which is taken as it stands even when it begins with
        // dashes.
        const std::string& value = words[++i];
        double seconds = 0.0;
        unsigned long long whole = 0;
        if (word == "--road") {
            if (!HeadlessRun::roadByName(value, options.road)) {
                error = "unknown road: " + value;
                return false;
            }
        } else if (word == "--stage") {
            // The upper limit is the largest 32-bit int, so the cast below loses nothing.
            if (!parseWhole(value, 1, 2147483647ULL, whole)) {
                error = "--stage takes a stage id, a decimal whole number from 1: " + value;
                return false;
            }
            options.stage = static_cast<int>(whole);
        } else if (word == "--pilot") {
            if (!pilotByName(value, options.pilot)) {
                error = "unknown pilot: " + value;
                return false;
            }
        } else if (word == "--save") {
            options.saveDir = value;
            freshFolder = false;
        } else if (word == "--seed") {
            if (!parseWhole(value, 0, 4294967295ULL, whole)) {
                error = "--seed takes a decimal whole number from 0 to 4294967295: " + value;
                return false;
            }
            options.seed = static_cast<uint32_t>(whole);
        } else if (word == "--clock") {
            // The range is tested only on a number that parsed in full.
            if (!parseNumber(value, seconds) || !HeadlessRun::clockInRange(seconds)) {
                error = "--clock takes seconds since the epoch, up to 2147483647: " + value;
                return false;
            }
            options.fixedClock = true;
            options.clockTime = seconds;
        } else {
            if (!parseWhole(value, 1, 100000000, whole)) {
                error = "--frames takes a decimal whole number from 1 to 100000000: " + value;
                return false;
            }
            options.frameLimit = static_cast<int>(whole);
        }
    }
    return true;
}
