#pragma once

#include <string>

// One leaderboard row. Top-list rows leave deviceID empty and ROWNUM 0.
struct PlayerInfo {
    std::string nickName;
    int isVIP = 0;
    int score = 0;
    std::string deviceID;
    int ROWNUM = 0;
};
