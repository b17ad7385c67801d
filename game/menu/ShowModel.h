#pragma once

// How the reward pop-up treats the rewards it is given.
enum ShowModel : int {
    SHOW_MODEL_PLAIN = 0,
    // Counts doubled for a VIP player (the daily sign-in).
    SHOW_MODEL_VIP_DOUBLED = 1,
    // A pack's contents: the lottery and plane packs get their follow-ups when it closes.
    SHOW_MODEL_PACK = 2,
};
