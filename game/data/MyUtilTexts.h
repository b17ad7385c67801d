#pragma once

#include <map>
#include <string>
#include <vector>

// Texts and tips: static members of MyUtil. Every visible text is looked up by a short key.
class MyUtilTexts {
  public:
    static std::map<std::string, std::string>* mapChinese;
    static std::map<std::string, std::string>* mapChinese2;
    static std::vector<std::string>* tipsVector;

    static void getChineseInfo();
    // A copy of the text under the key; empty when the table lacks it.
    static std::string getChineseByKey(std::string key);
    static std::string getChineseByKey2(std::string key);
    // One tip picked with rand(); empty when there is no tip.
    static std::string getRandomTip();
};
