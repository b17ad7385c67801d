#pragma once

#include <cstddef>
#include <cstdint>

#include "game/battle/runtime/EnemyShot.h"

class BarrageInfo;
class EnemyPlane;

// The ordinary-bullet patterns of the enemies. A volley schedules every shot of its barrage on the
// enemy after the shot's own delay; each shot takes a pooled bullet, places it at a point fixed to
// the enemy and flies it with timed actions that end by returning it to its pool.
class EnemyBulletPatterns {
  public:
    // The patterns of this family.
    enum class Pattern : std::uint8_t {
        Straight,
        Capture,
        Blinking,
        RisingSpeed,
        Aimed,
        AimedStatus,
        AimedVolley,
        Turning,
        Spreading,
        Gathering,
        Backing,
        GrowingWave,
        // Life missiles, whose shots are those of the missile patterns.
        StraightLifeMissile,
        SlidingLifeMissile,
        CurvingLifeMissile,
    };

    // The volley step: nothing while enemy fire is off, for a barrage without its start offset or
    // with fewer parameters than the pattern reads.
    static void volley(EnemyPlane& enemy, BarrageInfo* barrage, float attack, int volleyIndex,
                       Pattern pattern);

  private:
    // What a volley does to each shot before it is queued.
    enum class Volley {
        // The shot keeps the barrage's speed.
        Plain,
        // Shot i flies faster by p0 for every index up to i.
        RisingSpeed,
        // The whole volley turns toward the player's plane.
        AimedAsOne,
    };
    using ShotStep = void (*)(EnemyPlane& enemy, const ShotSetup& setup);
    // What a pattern reads and does: its parameters, its volley rule and its shot.
    struct Rule {
        std::size_t paramsRead;
        Volley kind;
        ShotStep shot;
    };
    static const Rule& ruleOf(Pattern pattern);

    static void straight(EnemyPlane& enemy, const ShotSetup& setup);
    static void capture(EnemyPlane& enemy, const ShotSetup& setup);
    static void blinking(EnemyPlane& enemy, const ShotSetup& setup);
    static void risingSpeed(EnemyPlane& enemy, const ShotSetup& setup);
    static void aimed(EnemyPlane& enemy, const ShotSetup& setup);
    static void aimedStatus(EnemyPlane& enemy, const ShotSetup& setup);
    static void aimedVolley(EnemyPlane& enemy, const ShotSetup& setup);
    static void turning(EnemyPlane& enemy, const ShotSetup& setup);
    static void spreading(EnemyPlane& enemy, const ShotSetup& setup);
    static void gathering(EnemyPlane& enemy, const ShotSetup& setup);
    static void backing(EnemyPlane& enemy, const ShotSetup& setup);
    static void growingWave(EnemyPlane& enemy, const ShotSetup& setup);

    // Shots standing at their point and facing the plane, then flying along their last facing.
    static void aimedShot(EnemyPlane& enemy, const ShotSetup& setup, BulletStatus status,
                          bool waitWhenNotFollowing);
    // The enemy may be gone by then; the flight only hands it on to the recycle step.
    static void aimedFlight(Bullet* bullet, EnemyPlane* enemy, float speed);
};
