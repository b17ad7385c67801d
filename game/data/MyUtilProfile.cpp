#include "game/data/MyUtilProfile.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/services/SettingsStore.h"
#include "game/data/CacheReset.h"
#include "game/data/ClampedInt.h"
#include "game/data/GoldHooks.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

std::map<std::string, long long>* MyUtilProfile::mapUserInfo = nullptr;

namespace {

const char* const kProfileFile = "tb_user_info.json";
const char* const kGoldKey = "goldNum";
const char* const kReviveFile = "tb_user3.json";
// Added on writing the revive counter and taken off on reading it.
const long long kReviveOffset = 73541;
// Achievement chain that counts gold spent.
const int kGoldSpentAchievement = 3;

engine::SettingsStore* settings() {
    return engine::SettingsStore::getInstance();
}

// A stored number as a counter, held to the range of long long.
long long memberValue(const rapidjson::Value& value) {
    if (value.IsInt64()) {
        return value.GetInt64();
    }
    if (value.IsUint64()) {
        return std::numeric_limits<long long>::max();
    }
    const double number = value.GetDouble();
    if (number >= 9.2e18) {
        return std::numeric_limits<long long>::max();
    }
    return number <= -9.2e18 ? std::numeric_limits<long long>::min()
                             : static_cast<long long>(number);
}

void loadProfile(std::map<std::string, long long>& info) {
    if (!MyUtil::isSaveFileExist(kProfileFile)) {
        return;
    }
    const std::string text = MyUtil::readSaveFile(kProfileFile);
    if (text == "{}") {
        return;
    }
    rapidjson::Document document;
    if (!MyUtil::parseSaveText(kProfileFile, text, MyUtil::SaveRoot::Object, document)) {
        return;
    }
    for (const auto& member : document.GetObject()) {
        // A counter that is no number reads as its default, as an absent one does.
        if (member.value.IsNumber()) {
            info[std::string(member.name.GetString(), member.name.GetStringLength())] =
                memberValue(member.value);
        }
    }
    // A balance below zero would refuse every later credit smaller than it: it reads as nothing.
    const auto gold = document.FindMember(kGoldKey);
    if (gold != document.MemberEnd() && (!gold->value.IsNumber() || info[kGoldKey] < 0)) {
        info[kGoldKey] = 0;
        MyUtil::keepDamagedSaveFile(kProfileFile);
    }
}

// False when the text does not start with a decimal integer.
bool leadingInteger(const std::string& text, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return end != text.c_str();
}

}  // namespace

std::map<std::string, long long>* MyUtilProfile::getUserInfo() {
    if (mapUserInfo == nullptr) {
        mapUserInfo = new std::map<std::string, long long>();
        CacheReset::freeOnReset(mapUserInfo);
        loadProfile(*mapUserInfo);
    }
    return mapUserInfo;
}

std::string MyUtilProfile::userInfoText(const std::map<std::string, long long>& info) {
    std::string text;
    writeUserInfoText(info, text);
    return text;
}

void MyUtilProfile::writeUserInfoText(const std::map<std::string, long long>& info,
                                      std::string& text) {
    text.assign("{");
    for (const auto& [key, value] : info) {
        if (text.size() > 1) {
            text += ',';
        }
        MyUtil::appendQuotedJsonString(text, key);
        text += ':';
        char digits[24];
        std::snprintf(digits, sizeof digits, "%lld", value);
        text += digits;
    }
    text += '}';
}

bool MyUtilProfile::saveUserInfo() {
    // Kept between saves: a battle saves the profile once a second.
    static std::string text;
    static const std::string name(kProfileFile);
    writeUserInfoText(*getUserInfo(), text);
    return MyUtil::writeSaveText(name, text);
}

long long MyUtilProfile::getUserGold() {
    const auto& info = *getUserInfo();
    const auto found = info.find(kGoldKey);
    return found == info.end() ? 0 : found->second;
}

bool MyUtilProfile::addUserGold(int delta) {
    const long long balance = ClampedInt::sum64(getUserGold(), delta);
    if (balance < 0) {
        return false;
    }
    const long long before = getUserGold();
    (*getUserInfo())[kGoldKey] = balance;
    // A refused save changes nothing: the caller must not hand out what was not paid for.
    if (!saveUserInfo()) {
        (*getUserInfo())[kGoldKey] = before;
        return false;
    }
    // During the first launch's start-up no screen exists to refresh.
    if (settings()->getBoolForKey("fir", true)) {
        return true;
    }
    if (GoldHooks::goldChanged) {
        GoldHooks::goldChanged();
    }
    if (delta < 0) {
        MyUtil::addAchievementValueByType(kGoldSpentAchievement, -delta);
        if (GoldHooks::spendingCounted) {
            GoldHooks::spendingCounted();
        }
    }
    return true;
}

std::string MyUtilProfile::userInfoKey(UserDataType type, int index) {
    switch (type) {
        case USER_NEW_PLAY_INDEX:
            return "new_play_index";
        case USER_ONLINE_INDEX:
            return "online_index";
        case USER_NEW_PLAY_GIFT:
            return "new_play_gift" + std::to_string(index);
        case USER_ONLINE_GIFT:
            return "online_gift" + std::to_string(index);
        case USER_REVIVAL_NUM:
            return "revivalNum";
        case USER_ENDLESS_START_NUM:
            return "endLessStartNum";
        case USER_ENDLESS_END_NUM:
            return "endlessEndNum";
        case USER_ENDLESS_MAX_SCORE:
            return "endLessMaxScore";
        case USER_PLAYER_VIP:
            return "player_VIP";
    }
    return std::string();
}

long long MyUtilProfile::getUserInfoByType(UserDataType type, int index) {
    const std::string key = userInfoKey(type, index);
    if (key.empty()) {
        return 0;
    }
    const auto& info = *getUserInfo();
    const auto found = info.find(key);
    // A gift number beyond what an int holds, or below zero, is damage: the chain reads as it
    // does on a fresh day.
    const bool damagedIndex =
        type == USER_ONLINE_INDEX && found != info.end() &&
        (found->second < 0 || found->second > std::numeric_limits<int>::max());
    if (found != info.end() && !damagedIndex) {
        return found->second;
    }
    if (type == USER_ONLINE_INDEX) {
        return 1;
    }
    return type == USER_ONLINE_GIFT && index == 1 ? 120 : 0;
}

void MyUtilProfile::saveUserInfoByType(UserDataType type, long long value, int index) {
    const std::string key = userInfoKey(type, index);
    if (key.empty()) {
        return;
    }
    (*getUserInfo())[key] = value;
    saveUserInfo();
}

bool MyUtilProfile::getIsFirst() {
    return settings()->getBoolForKey("isFirst", true);
}

void MyUtilProfile::setIsFirst(bool first) {
    settings()->setBoolForKey("isFirst", first);
    settings()->flush();
}

int MyUtilProfile::getFuhuoNum() {
    if (!MyUtil::isSaveFileExist(kReviveFile)) {
        return 0;
    }
    const std::string text = MyUtil::readSaveFile(kReviveFile);
    long long stored = 0;
    if (!leadingInteger(text, stored)) {
        // No number at all: the file is damaged, not a count below the offset. Keep it aside and
        // count from zero.
        if (!text.empty()) {
            MyUtil::keepDamagedSaveFile(kReviveFile);
        }
        return 0;
    }
    return ClampedInt::toInt(ClampedInt::sum64(stored, -kReviveOffset));
}

void MyUtilProfile::addFuhuoNum(int n) {
    const long long stored = static_cast<long long>(n) + getFuhuoNum() + kReviveOffset;
    MyUtil::writeStringToFile(kReviveFile, std::to_string(stored));
}
