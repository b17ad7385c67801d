#pragma once

#include <map>
#include <string>

#include "game/data/UserDataType.h"

// Player profile and gold: static members of MyUtil. The profile map is loaded once and every
// change rewrites "tb_user_info.json" whole.
class MyUtilProfile {
  public:
    static std::map<std::string, long long>* mapUserInfo;

    static std::map<std::string, long long>* getUserInfo();
    // True when the profile reached the disk.
    static bool saveUserInfo();

    static long long getUserGold();
    // Adds a signed amount; false, with nothing changed, when the balance would fall below zero.
    // After the first launch it redraws the open gold figures, and spending counts for the
    // achievements.
    static bool addUserGold(int delta);

    // The stored counter or its default; 0 for a type without a key.
    static long long getUserInfoByType(UserDataType type, int index);
    // Sets the counter and saves; a type without a key writes nothing.
    static void saveUserInfoByType(UserDataType type, long long value, int index);

    // The settings key "isFirst" (default true).
    static bool getIsFirst();
    static void setIsFirst(bool first);

    // The revive counter file, stored with a fixed offset.
    static int getFuhuoNum();
    static void addFuhuoNum(int n);

    // The written form of the profile: compact, keys in map order.
    static std::string userInfoText(const std::map<std::string, long long>& info);
    // The same text written over `text`.
    static void writeUserInfoText(const std::map<std::string, long long>& info, std::string& text);
    // The key of a counter type, empty for a type outside the enumeration.
    static std::string userInfoKey(UserDataType type, int index);
};
