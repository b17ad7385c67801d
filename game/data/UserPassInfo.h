#pragma once

// The player's result on one stage.
struct UserPassInfo {
    int gkid = 0;
    int gkstar = 0;
    int maxScore = 0;
    // Drop-odds bonus: two decimal digits per reward entry, the first entry lowest.
    int gl = 0;
};
