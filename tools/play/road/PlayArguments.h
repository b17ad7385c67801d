#pragma once

#include <string>
#include <vector>

#include "HeadlessRun.h"

// The headless player's command line: the road's options, and whether the save folder is a fresh
// one of the player's own.
struct PlayArguments {
    static const char* const kUsage;

    HeadlessRun::Options options;
    bool freshFolder = true;

    // Reads the words after the program's name; false, with a message, for words that make no
    // sense.
    bool parse(const std::vector<std::string>& words, std::string& error);
};
