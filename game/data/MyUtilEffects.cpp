/*
 * Finds missile, screen shake and particle records by id in tables read from JSON on first request
 * and then kept in static maps. A lookup makes sure its own table is loaded before it searches, so
 * callers need no set-up call and an unused table is not read.
 */
#include "game/data/MyUtilEffects.h"

#include "game/data/KeyedTable.h"
#include "game/data/MissileInfo.h"
#include "game/data/MyUtil.h"
#include "game/data/ParticleModel.h"
#include "game/data/ShakeModel.h"

std::map<int, MissileInfo>* MyUtilEffects::missileList = nullptr;
std::map<int, ShakeModel>* MyUtilEffects::shakeList = nullptr;
std::map<int, ParticleModel>* MyUtilEffects::praticleList = nullptr;

MissileInfo* MyUtilEffects::getMissileInfoById(int mid) {
    // Must run before the find below, which dereferences a pointer that is null until the table is
    // loaded.
    KeyedTable::loadOnce(missileList, "missiles.json", &MissileInfo::mid);
    return KeyedTable::find(*missileList, mid);
}

void MyUtilEffects::getShakeModelListInfo() {
    KeyedTable::loadOnce(shakeList, "dic_shake.json", &ShakeModel::id);
}

ShakeModel* MyUtilEffects::getShakeModelById(int id) {
    getShakeModelListInfo();
    return KeyedTable::find(*shakeList, id);
}

void MyUtilEffects::getParticleModelListInfo() {
    KeyedTable::loadOnce(praticleList, "dic_particle.json", &ParticleModel::id);
}

ParticleModel* MyUtilEffects::getParticleModelById(int id) {
    getParticleModelListInfo();
    return KeyedTable::find(*praticleList, id);
}
