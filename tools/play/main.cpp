// The headless player: launches the game on the built content pack and plays a road from the
// logo through the title screen (by default on into stage 1's battle and back), printing what
// happens.
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "HeadlessRun.h"

namespace {

const char* const kUsage =
    "usage: play [--road NAME] [--pause] [--save DIR] [--seed N] [--clock SECONDS] [--frames N]\n"
    "            [--strict]\n"
    "  --road NAME      the road to play: stage (the default: stage 1's battle, flown by the\n"
    "                   autopilot, to its result and back to the menus) or rewards (the\n"
    "                   lottery page: the top-up pack from its \"+\", one draw and ten draws)\n"
    "  --pause          pause the battle once mid-battle and go on through the pause dialog\n"
    "  --save DIR       play on this writable folder and keep it (default: a fresh one)\n"
    "  --seed N         seed of the random picks and of the autopilot's choices (default 1)\n"
    "  --clock SECONDS  fix the clock at this Unix time, up to 2147483647 (default: the system\n"
    "                   clock)\n"
    "  --frames N       frames the road may take before it counts as stuck (default 36000)\n"
    "  --strict         a missing asset fails the run\n";

struct Arguments {
    HeadlessRun::Options options;
    bool freshFolder = true;
};

bool parseNumber(const std::string& text, double& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size();
}

bool parseCount(const std::string& text, double low, double high, double& value) {
    return parseNumber(text, value) && value >= low && value <= high &&
           value == static_cast<double>(static_cast<long long>(value));
}

// False, with a message, for arguments that make no sense.
bool parseArguments(int argc, char** argv, Arguments& arguments, std::string& error) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--strict") {
            arguments.options.strictAssets = true;
            continue;
        }
        if (word == "--pause") {
            arguments.options.pauseOnce = true;
            continue;
        }
        if (word != "--road" && word != "--save" && word != "--seed" && word != "--clock" &&
            word != "--frames") {
            error = "unknown argument: " + word;
            return false;
        }
        if (i + 1 == words.size()) {
            error = word + " needs a value";
            return false;
        }
        const std::string& value = words[++i];
        double number = 0.0;
        if (word == "--road") {
            if (!HeadlessRun::roadByName(value, arguments.options.road)) {
                error = "unknown road: " + value;
                return false;
            }
        } else if (word == "--save") {
            arguments.options.saveDir = value;
            arguments.freshFolder = false;
        } else if (word == "--seed") {
            if (!parseCount(value, 0, 4294967295.0, number)) {
                error = "--seed takes a whole number from 0 to 4294967295: " + value;
                return false;
            }
            arguments.options.seed = static_cast<uint32_t>(number);
        } else if (word == "--clock") {
            if (!parseNumber(value, number) || !HeadlessRun::clockInRange(number)) {
                error = "--clock takes seconds since the epoch, up to 2147483647: " + value;
                return false;
            }
            arguments.options.fixedClock = true;
            arguments.options.clockTime = number;
        } else {
            if (!parseCount(value, 1, 100000000, number)) {
                error = "--frames takes a whole number from 1 to 100000000: " + value;
                return false;
            }
            arguments.options.frameLimit = static_cast<int>(number);
        }
    }
    return true;
}

// A new empty folder of our own under the system's temporary folder; empty on failure.
std::string makeFreshFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "play-XXXXXX").string();
    if (error || mkdtemp(pattern.data()) == nullptr) {
        return std::string();
    }
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    std::string error;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::cout << kUsage;
            return 0;
        }
    }
    if (!parseArguments(argc, argv, arguments, error)) {
        std::cerr << "play: " << error << "\n" << kUsage;
        return 2;
    }
    arguments.options.contentDir = CONTENT_DIR;
    if (arguments.freshFolder) {
        arguments.options.saveDir = makeFreshFolder();
        if (arguments.options.saveDir.empty()) {
            std::cerr << "play: cannot make a fresh save folder\n";
            return 1;
        }
    }

    const HeadlessRun::Result result = HeadlessRun::play(arguments.options);
    for (const std::string& line : result.log) {
        std::cout << line << "\n";
    }
    if (arguments.freshFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(arguments.options.saveDir, ignored);
    }
    if (!result.ok) {
        std::cerr << "play: " << result.message << "\n";
        return 1;
    }
    return 0;
}
