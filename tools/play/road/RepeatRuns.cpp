/*
 * Measures the gap from the latest repeat, not the run's start: with a gap of 10, frames 0, 8 and
 * 16 form one run and 27 starts another.
 */
#include "RepeatRuns.h"

bool RepeatRuns::fold(const std::string& key, unsigned long long frame) {
    auto known = runs.find(key);
    if (known == runs.end() || frame - known->second.last > gap) {
        runs[key] = Run{frame, 0};
        return false;
    }
    known->second.last = frame;
    ++known->second.repeats;
    return true;
}

std::string RepeatRuns::repeatsText(int repeats) {
    return repeats == 1 ? "once more" : std::to_string(repeats) + " more times";
}
