#pragma once

#include <vector>

#include "Bullet.h"
#include "LiveWalk.h"
#include "PlaneLayer.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

class MyParticleSystem;

// What the three parts of the collision pass (shots, missiles, hits on the plane) share.
namespace collide {

constexpr int kSkillState = 4;
constexpr int kEruptingState = 3;
constexpr int kCapturedState = 5;
constexpr int kHitEffectZ = 16;

// The snapshots of one walk of the pass, over an outer and an inner list, kept between frames so
// that the pass allocates nothing. Each walk takes and lets go of its own within its scope.
template <typename T>
LiveSnapshot<T>& outerWalk() {
    static LiveSnapshot<T> walk;
    return walk;
}
template <typename T>
LiveSnapshot<T>& innerWalk() {
    static LiveSnapshot<T> walk;
    return walk;
}

// The square around the plane's body: 80 x 80 for bodies and shields, 12 x 12 for enemy fire.
// The list is a buffer of its own, valid until the next call of the same size.
const std::vector<engine::Rect>& bodyBox(PlaneLayer& layer);
const std::vector<engine::Rect>& fireBox(PlaneLayer& layer);
engine::Vec2 bodyPosition(PlaneLayer& layer);

// The current length of the beam of the piece with the tag; the body's for any other tag.
float& beamLengthOf(PlaneLayer& layer, int tag);

// Shots consumed by their first hit on an enemy or a life missile.
bool consumedOnHit(BulletStatus type);
// Off the scene and back to its player pool (which also takes it out of the all-shots list).
void consumeShot(Bullet* shot);
// A Bezier shot's trail particle back to the free list of its own particle id.
void returnTrail(Bullet* shot);

// What an enemy attack value takes from the plane or a puppet: stage power / trunc(attack) x the
// enemy attack coefficient. An attack below 1 takes nothing.
float enemyDamage(const PlaneLayer& layer, float attack);
// The plane loses the hit points and the HP bar follows; answers whether it is still alive.
bool myPlaneTakes(PlaneLayer& layer, float damage);
// The reaction to a hit the plane survives: blinking and untouchable for 0.7 s, and unless
// `keepRating`, one fire rating (or, while erupting, one restore rating) less, never below 1.
void survivedHit(PlaneLayer& layer, bool keepRating);
// Both together: the damage, then game over or the reaction.
void hurtMyPlane(PlaneLayer& layer, float damage);

}  // namespace collide
