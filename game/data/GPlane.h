#pragma once

#include <string>

#include "rapidjson/fwd.h"

// The look of one enemy or boss: picture or armature, scale, explosion and collision box.
class GPlane {
  public:
    // Reads one row of the enemy plane table.
    static GPlane fromRow(const rapidjson::Value& row);

    int planeid = 0;
    // Picture base name (kind 1) or armature name, which is also its export's base name.
    std::string img;
    // 1 a sprite enemy; 2 and 3 armature enemies; 4 and 5 armature bosses.
    int dir = 0;
    float ratio = 0.0f;
    int bomb = 0;
    // From the kind: "normal", "enemy" or "boss"; empty for an unknown kind.
    std::string folder;
    // From the kind: ".png" or ".ExportJson"; empty for an unknown kind.
    std::string extension;
    // Movement played at creation; empty: the armature's first movement.
    std::string anin;
    // Collision box of the planes without collider bodies.
    float w = 0.0f;
    float h = 0.0f;
    // Hit points; the table leaves them 0, records built in code may set them.
    int hp = 0;
};
