#pragma once

class BarrageInfo;
class EnemyPlane;

// The patterns built from armature animations: the enemy laser, a warm-up on the enemy followed
// by a beam of eight stacked segments riding along with it until their animation ends, and the
// marker burst, whose shots all leave a random point of the screen once its marker has played.
class EnemyLaserPatterns {
  public:
    // How the two laser types differ: the names of the segments' movements, the gap below the
    // head and the overlap of the segments.
    struct Beam {
        bool headPlainName = false;
        bool bodyPlainName = false;
        bool upright = false;
        float firstGap = 0;
        float overlap = 0;
    };
    static const Beam kNormalBeam;
    static const Beam kSpecialBeam;

    static void laser(EnemyPlane& enemy, BarrageInfo* barrage, float attack, const Beam& beam);
    static void markerBurst(EnemyPlane& enemy, BarrageInfo* barrage, float attack);
};
