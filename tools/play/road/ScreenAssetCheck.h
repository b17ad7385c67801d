#pragma once

#include <string>

// Checks that the frames and text keys the screens of the menus, the hangar and the rewards name
// are in the content pack: each frame their code or the pack's tables name is a frame of one of
// the pack's sprite sheets, and each text key their code names is a text of "dic_my.json".
// Without the check a missing frame shows as an empty sprite, and only when a screen asks for it.
class ScreenAssetCheck {
  public:
    // The first missing frame or text, with what names it; empty when whole.
    static std::string firstMissing();
};
