#pragma once

#include <cstdint>

#include "engine/base/Vec2.h"
#include "game/battle/runtime/BulletStatus.h"
#include "game/battle/runtime/Flight.h"

class BarrageInfo;
class Bullet;
class BulletModel;
class EnemyPlane;

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

// What a queued shot keeps of its volley: the record, its index, the attack, the barrage's start
// offset and speed at the volley's start, the volley's number, a rotation for the whole volley and
// the pattern that fires it. Small enough for a queued step to hold without an allocation.
struct ShotSetup {
    BarrageInfo* barrage = nullptr;
    int index = 0;
    float attack = 0;
    engine::Vec2 base;
    float speed = 0;
    int volley = 0;
    float volleyRotation = 0;
    std::uint8_t pattern = 0;
};

// The steps every enemy bullet pattern shares: the shot point fixed to the enemy, the heading of
// a drawn rotation, taking and listing the bullet, its flights and its return to the pool.
namespace enemy_shot {

using flight::kDegreesPerRadian;
using flight::kRadiansPerDegree;
constexpr float kFlightLength = 900;
constexpr int kEnemyShotTag = 305;

// The unit direction a shot drawn at the rotation flies: it points down, so rotations beyond a
// quarter turn still fly downward.
engine::Vec2 headingOf(float rotation);
// The rotation that points a shot from one point at another.
float rotationToward(const engine::Vec2& from, const engine::Vec2& to);

float showScale(EnemyPlane& enemy);
// The offset plus the barrage's start offset (added in x, subtracted in y), turned with the
// enemy, scaled with its visual and moved to its position.
engine::Vec2 shotPoint(EnemyPlane& enemy, const engine::Vec2& offset, const engine::Vec2& base);

// The setup of a volley of the barrage, which must have its start offset: its first shot, the
// start offset and the speed of this moment.
ShotSetup volleySetup(BarrageInfo* barrage, float attack);
// Whether shot i of the setup's barrage has every entry it reads.
bool hasShot(const BarrageInfo& barrage, int index);
// The bullet of shot i taken from its pool (or made), set up with the attack, tag and status,
// added to the enemy-bullet layer and listed as the enemy's; null when the bullet id is not in
// the table or the enemy has no battle layer.
Bullet* fire(EnemyPlane& enemy, const ShotSetup& setup, BulletStatus status);
// The same for a bullet record chosen by the caller; null without a record or battle layer.
Bullet* fireModel(EnemyPlane& enemy, BulletModel* model, float attack, BulletStatus status);
// The point where the player's plane body is, and the node to face; null without a plane.
engine::Node* aimNode(EnemyPlane& enemy);
engine::Vec2 aimPoint(EnemyPlane& enemy, const engine::Vec2& fallback);

// A straight move of the length along the heading of the rotation at the speed.
engine::FiniteTimeAction* flight(float rotation, float speed, float length = kFlightLength);
// The last step of every shot: off the scene, out of the lists (the enemy's only while it is
// live), back to its pool.
engine::FiniteTimeAction* recycleStep(Bullet* bullet, EnemyPlane* enemy);
void recycle(Bullet* bullet, EnemyPlane* enemy);

}  // namespace enemy_shot
