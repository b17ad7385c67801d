#pragma once

#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class Node;
}

// Small services shared by the menus: the player's device id, the finished-achievement banner,
// the new-player guide overlay and a few fixed feature switches. Holds no state.
class JniUtil {
  public:
    static constexpr const char* kDeviceIdKey = "deviceID";
    static constexpr int kBannerZOrder = 100000;
    static constexpr int kGuideZOrder = 9999;
    // Half the side of the square around the guide's target that lets touches through.
    static constexpr float kGuideHoleHalfSide = 40.0f;

    static JniUtil* getInstance();

    // The stored id; made once ("id_" + Unix time + a number below 10000) and saved at once.
    std::string getDeviceID();
    // A banner with `text` that drops in over every dialog of `parent` and removes itself.
    void showAchievementHint(const std::string& text, engine::Node* parent);
    // Darkens the screen around `pos` and takes every touch outside the square around it; the
    // overlay carries `tag` so that the caller can remove it again.
    void showNewPlayerHelp(int tag, const engine::Vec2& pos, bool big, engine::Node* parent);

    bool isShowChinaDXInfo() const { return false; }
    bool isShowMoreGame() const { return true; }
    bool isMusicEnabled() const { return true; }
    bool isShowQQ() const { return true; }
    void openURL() {}

  private:
    JniUtil() = default;
};
