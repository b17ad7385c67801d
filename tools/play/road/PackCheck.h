#pragma once

#include <string>

// Checks the loaded content pack before a strict road: the tables of the menus, the hangar and the
// rewards (TableCheck) and the frames and texts their screens name (ScreenAssetCheck), then every
// enemy, track, barrage, bullet, boss weapon, armature and movement that the stage script names,
// and that those name in turn, exists and has its fields. Without the check the game plays on with
// its fallbacks, and damaged content can leave a battle that never ends.
class PackCheck {
  public:
    // The first missing piece, named as a maintainer would look for it; empty when whole.
    static std::string firstMissing(int stageId);
};
