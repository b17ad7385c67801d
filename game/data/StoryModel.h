#pragma once

#include <string>

// One line of a stage's dialogue.
struct StoryModel {
    // 1 the left speaker panel, any other value the right one.
    int pos = 0;
    // Portrait number.
    int id = 0;
    std::string name;
    std::string msg;
};
