#pragma once

#include <string>

#include "rapidjson/fwd.h"

// The kind of a bullet row ("btype") or a plane row ("dir") drawn as a sprite frame; the other
// kinds are armatures.
constexpr int kSpriteKind = 1;

// One kind of projectile: how it is drawn and the half extents of its hit box.
class BulletModel {
  public:
    // Reads one row of the bullet table.
    static BulletModel fromRow(const rapidjson::Value& row);

    int bulletid = 0;
    // Kind 1: the sprite frame; kinds 2 and 3: the movement of the bullet's armature.
    std::string image;
    // 1 a sprite bullet, 2 an armature of "pb_class_a", 3 an armature of "pb_class_b".
    int btype = 0;
    float w = 0.0f;
    float h = 0.0f;
    // Trail particle of the curved player bullets; -1 for none.
    int ptx = -1;
};
