#pragma once

#include <string>

// The app's Java bridge class. On a desktop build there is no Java side: the lookups fail and
// every call does nothing.
class SdkTool {
  public:
    SdkTool() = delete;

    static constexpr const char* kClassName = "com/shmup/game/SdkTool";

    // Event code 0 level begun, 1 completed, 2 failed.
    static void startEvent(const std::string& name, int code);
    static void showAD();
    // "1" shows the banner, "0" hides it.
    static void showBanner(const std::string& flag);
    static void exit();
};
