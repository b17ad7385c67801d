#pragma once

#include "game/battle/runtime/EnemyShot.h"

class BarrageInfo;
class EnemyPlane;

// The patterns that do more than fly bullets: a carrier shot bursting into the rest of its
// barrage, a chain of status shots thrown in from a screen side, life missiles on straight,
// sliding or curving paths, and patterns that launch iron balls and ramming missile enemies.
class EnemyMissilePatterns {
  public:
    static void carrierBurst(EnemyPlane& enemy, BarrageInfo* barrage, float attack);
    static void sideChain(EnemyPlane& enemy, BarrageInfo* barrage, int attack);
    static void ironBall(EnemyPlane& enemy, BarrageInfo* barrage, int attack);
    static void missileEnemy(EnemyPlane& enemy, BarrageInfo* barrage, int attack);

    // Shot steps of the ordinary volley.
    static void straightLifeMissile(EnemyPlane& enemy, const ShotSetup& setup);
    static void slidingLifeMissile(EnemyPlane& enemy, const ShotSetup& setup);
    static void curvingLifeMissile(EnemyPlane& enemy, const ShotSetup& setup);
};
