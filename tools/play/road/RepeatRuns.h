#pragma once

#include <map>
#include <string>

// Folds things that keep happening: a thing that happens again within the gap of its last time
// is counted, not listed; once the gap passes without it, its run ends in one counted line.
class RepeatRuns {
  public:
    explicit RepeatRuns(unsigned long long gap) : gap(gap) {}

    // True for a repeat to count; false for a happening to list, which starts a run.
    bool fold(const std::string& key, unsigned long long frame);

    // The runs with repeats that ended before `frame` (all of them with no frame), in key order:
    // `end(key, repeats, lastFrame)` for each.
    template <typename End>
    void endRuns(const unsigned long long* frame, const End& end) {
        for (auto& [key, run] : runs) {
            if (run.repeats == 0 || (frame != nullptr && *frame - run.last <= gap)) {
                continue;
            }
            end(key, run.repeats, run.last);
            run.repeats = 0;
        }
    }

    // "once more" or "N more times".
    static std::string repeatsText(int repeats);

  private:
    struct Run {
        unsigned long long last = 0;
        int repeats = 0;
    };

    unsigned long long gap;
    std::map<std::string, Run> runs;
};
