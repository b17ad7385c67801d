#pragma once

#include <map>

class MissileInfo;
class ParticleModel;
class ShakeModel;

// Missiles, screen shakes and particles: static members of MyUtil.
class MyUtilEffects {
  public:
    // Id to record for each table; null until the table's first use.
    static std::map<int, MissileInfo>* missileList;
    static std::map<int, ShakeModel>* shakeList;
    // The battle's particle pool walks its ids.
    static std::map<int, ParticleModel>* praticleList;

    // Loads the missile table on the first call; null for an id the table lacks.
    static MissileInfo* getMissileInfoById(int mid);

    static void getShakeModelListInfo();
    // Null for an id the table lacks.
    static ShakeModel* getShakeModelById(int id);

    static void getParticleModelListInfo();
    // Null for an id the table lacks.
    static ParticleModel* getParticleModelById(int id);
};
