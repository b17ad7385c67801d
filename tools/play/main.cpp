// The headless player: launches the game on the built content pack and plays a road from the
// logo through the title screen (by default on through the stage map into stage 1's battle and
// back), printing what happens as it happens.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "HeadlessRun.h"
#include "PlayArguments.h"
#include "engine/resources/DurableFile.h"

namespace {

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
    const std::vector<std::string> words(argv + 1, argv + argc);
    for (const std::string& word : words) {
        if (word == "--help" || word == "-h") {
            std::cout << PlayArguments::kUsage;
            return 0;
        }
    }
    PlayArguments arguments;
    std::string error;
    if (!arguments.parse(words, error)) {
        std::cerr << "play: " << error << "\n" << PlayArguments::kUsage;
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
    // For the kill soak only: the player ends once that many durable writes are on disk.
    if (const char* writes = std::getenv("PLAY_KILL_AFTER_WRITE")) {
        engine::DurableFile::armFault(engine::DurableFile::Fault::Kill, std::atoi(writes));
    }
    // Each line as it happens: a crash or a kill keeps all that came before it.
    arguments.options.onLine = [](const std::string& line) { std::cout << line << std::endl; };

    const HeadlessRun::Result result = HeadlessRun::play(arguments.options);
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
