#pragma once

// The profile counters kept beside the gold. Types 2 and 3 take an index that fills their key.
enum UserDataType : int {
    // Newcomer gift levels taken.
    USER_NEW_PLAY_INDEX = 0,
    // Position in the chain of timed online gifts (1 for the first).
    USER_ONLINE_INDEX = 1,
    // 1 once newcomer gift level %d has been taken.
    USER_NEW_PLAY_GIFT = 2,
    // Seconds left on the countdown of online gift %d.
    USER_ONLINE_GIFT = 3,
    USER_REVIVAL_NUM = 4,
    USER_ENDLESS_START_NUM = 5,
    USER_ENDLESS_END_NUM = 6,
    USER_ENDLESS_MAX_SCORE = 7,
    USER_PLAYER_VIP = 8,
};
